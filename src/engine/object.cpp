// Screen object hierarchy, transform and shown state.
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

// x' = a x + c y + tx ; y' = b x + d y + ty
struct Affine {
    // The defaults are the identity, which worldMatrix starts from and returns for the root.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine of(const Object& o) {
        // Most objects are not turned: skip the trigonometry.
        float cs = 1, sn = 0;
        if (o.localRotation != 0) {
            const float r = o.localRotation * std::numbers::pi_v<float> / 180.0f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        // Scales first, then turns, then moves. With a turn of 90 degrees and scale (2, 1), the
        // point (1, 0) becomes (2, 0), then (0, 2), before the position is added.
        return {cs * o.localScale.x, sn * o.localScale.x, -sn * o.localScale.y,
                cs * o.localScale.y, o.localPosition.x,   o.localPosition.y};
    }
    // The product applies m first and this one second, so a parent stands on the left of its
    // child.
    Affine operator*(const Affine& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyInverse(Vec2 p) const {
        const float det = a * d - b * c;
        // A zero scale on either axis leaves nothing to invert; the origin is returned instead of
        // dividing by zero.
        if (std::fabs(det) < 1e-12f) return {0, 0};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
};

// Walks up once, composing on the left, so no list of ancestors is built.
Affine worldMatrix(const Object* o, float* z = nullptr) {
    Affine m;
    float depth = 0;
    // Stops before the object without a parent, so the root's own transform never counts. The
    // other world transform walks keep the same rule.
    for (; o && o->parent(); o = o->parent()) {
        m = Affine::of(*o) * m;
        depth += o->localPosition.z;
    }
    if (z) *z = depth;
    return m;
}

}  // namespace

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() {
    // Cleared first, so whoever checks the token while children and components are torn down
    // already sees this object as gone.
    life_->alive = false;
    // Children before components, so a child's destructor never sees a half-gone parent.
    children_.clear();
    components_.clear();
}

std::string Object::path() const {
    // The root adds nothing, so paths start with the name of its child, the form that find() on
    // the root takes.
    if (!parent_) return {};
    std::string p = parent_->path();
    return p.empty() ? name_ : p + "/" + name_;
}

Object* Object::child(std::size_t index) const noexcept {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Object* Object::findChild(std::string_view name) const noexcept {
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroyPending_) return c.get();
    return nullptr;
}

Object* Object::find(std::string_view path) const noexcept {
    const Object* cur = this;
    while (!path.empty() && cur) {
        // Skips leading and doubled slashes, so "/A//B" finds the same object as "A/B".
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        cur = cur->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Still at the start means the path held no name, which counts as not found.
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

Object* Object::findDescendant(std::string_view name) const noexcept {
    for (const auto& c : children_) {
        if (c->name_ == name && !c->destroyPending_) return c.get();
        // Also reached for a match that is waiting for destruction: it is passed over itself, but
        // its descendants are still searched.
        if (auto* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

bool Object::isDescendantOf(const Object& other) const noexcept {
    // Starts at the object itself, so it counts as its own descendant; setParent relies on this to
    // refuse an object as its own parent.
    for (const Object* o = this; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

int Object::siblingIndex() const noexcept {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    // The hint may be stale, so it counts only if this object really stands there.
    if (siblingHint_ < sib.size() && sib[siblingHint_].get() == this) return static_cast<int>(siblingHint_);
    // The siblings moved: every one learns its place again, so the next questions are answered at once.
    int at = 0;
    for (std::size_t i = 0; i < sib.size(); ++i) {
        sib[i]->siblingHint_ = static_cast<std::uint32_t>(i);
        if (sib[i].get() == this) at = static_cast<int>(i);
    }
    return at;
}

void Object::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int from = siblingIndex();
    // Out-of-range values are welcome: setAsLastSibling passes a huge index and lands on the last
    // place.
    const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to) return;
    auto owned = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    // The target is an index in the list after the removal: moving A to 2 in [A, B, C] leaves [B,
    // C], and inserting at 2 gives [B, C, A].
    sib.insert(sib.begin() + to, std::move(owned));
    parent_->treeChanged();
    world_->treeOrderChanged();
}

Object& Object::createChild(std::string name) {
    auto owned = makeInArena<Object>(&world_->arena(), *world_, std::move(name));
    owned->parent_ = this;
    owned->siblingHint_ = static_cast<std::uint32_t>(children_.size());
    Object& ref = *owned;
    children_.push_back(std::move(owned));
    treeChanged();
    return ref;
}

// Ownership passes to out, which the caller must store or the child dies with it. If the child is
// not found, out stays as it was.
void Object::detachChild(Object& child, std::unique_ptr<Object>& out) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            out = std::move(*it);
            children_.erase(it);
            treeChanged();
            return;
        }
    }
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (!newParent) newParent = &world_->sceneRoot();
    // Nothing happens for the current parent or for an object without a parent, such as the root.
    if (newParent == parent_ || !parent_) return;
    if (newParent->isDescendantOf(*this)) {
        log::error("cannot make ", newParent->path(), " the parent of its ancestor ", path());
        return;
    }
    // Read before detaching, because these values come from the old chain of parents.
    const Vec3 wp = position();
    const float wr = rotation();
    const Vec3 ws = lossyScale();
    std::unique_ptr<Object> owned;
    parent_->detachChild(*this, owned);
    parent_ = newParent;
    siblingHint_ = static_cast<std::uint32_t>(newParent->children_.size());
    newParent->children_.push_back(std::move(owned));
    // detachChild has counted the change for the old ancestors; this counts it for the new ones.
    newParent->treeChanged();
    world_->treeOrderChanged();
    if (keepWorld) {
        const Vec3 ps = newParent->lossyScale();
        // World scale 2 under a parent of scale 4 becomes local 0.5. Under a parent scale of zero
        // no local value can restore it, so the world scale is stored as it is.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                      ps.z != 0 ? ws.z / ps.z : ws.z};
        localRotation = wr - newParent->rotation();
        setPosition(wp);
    }
    if (!world_->holding()) refreshShownTree();
}

Vec3 Object::position() const {
    // The pivot carried up through each ancestor: cheaper than composing matrices.
    Vec2 p;
    float z = 0;
    for (const Object* o = this; o->parent_; o = o->parent_) {
        p = Affine::of(*o).apply(p);
        // Depth simply adds up; scale and rotation do not touch it.
        z += o->localPosition.z;
    }
    return {p.x, p.y, z};
}

void Object::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    float parentZ = 0;
    // Uses the parent's matrix, not this object's, since localPosition is measured in the parent's
    // space.
    const Vec2 local = worldMatrix(parent_, &parentZ).applyInverse(world.xy());
    localPosition = {local.x, local.y, world.z - parentZ};
}

float Object::rotation() const {
    float r = 0;
    // Degrees are summed without wrapping, so 200 under 200 reads as 400.
    for (const Object* o = this; o && o->parent_; o = o->parent_) r += o->localRotation;
    return r;
}

void Object::setRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0);
}

Vec3 Object::lossyScale() const {
    Vec3 s = Vec3::one();
    // Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it
    // is only an approximation.
    for (const Object* o = this; o && o->parent_; o = o->parent_)
        s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

Vec2 Object::localToWorld(Vec2 local) const {
    for (const Object* o = this; o->parent_; o = o->parent_) local = Affine::of(*o).apply(local);
    return local;
}
Vec2 Object::worldToLocal(Vec2 world) const {
    return worldMatrix(this).applyInverse(world);
}

bool Object::containsWorldPoint(Vec2 world) const {
    if (size.x <= 0 || size.y <= 0) return false;
    const Vec2 p = worldToLocal(world);
    // In local space the rectangle is upright and centred on the pivot, whatever the turn or
    // scale: a width of 100 accepts x from -50 to 50, edges included.
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool Object::activeInHierarchy() const noexcept {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (!world_->holding()) refreshShownTree();
}

void Object::cullChanged(bool culled) noexcept {
    culled_ = culled;
    // The frame list holds only steps outside culled subtrees: going out of view drops them at once, coming
    // back puts them in their place in tree order before the next steps run.
    if (culled) {
        world_->unlistSubtree(*this);
    } else {
        world_->cameIntoView(*this);
    }
}

void Object::treeChanged() noexcept {
    for (Object* o = this; o; o = o->parent_) ++o->treeChanges_;  // wraps: only inequality is read
}

void Object::refreshShownTree() {
    const bool shown = activeInHierarchy();
    // Goes by index and rereads the size, because a handler may add a component and move the
    // vector's storage.
    for (std::size_t i = 0; i < components_.size(); ++i) world_->refreshShown(*components_[i], shown);
    // A handler above may have hidden us again; children follow the state as it is now.
    forEachChild([](Object& c) {
        // A child switched off itself stays hidden whatever its ancestors do, so its subtree needs
        // no visit.
        if (c.active_) c.refreshShownTree();
    });
}

void Object::attach(std::unique_ptr<Component> component) {
    // The owner is set before the world is told, so the component can already reach its object by
    // then.
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_->componentAttached(ref);
}

Arena* Object::arena() const noexcept {
    return &world_->arena();
}

void Object::destroy() {
    // Repeated calls schedule nothing more, and an object without a parent cannot be destroyed
    // this way. Until removal it stays in the tree, though lookups by name skip it.
    if (destroyPending_ || !parent_) return;
    destroyPending_ = true;
    world_->scheduleDestroy(*this);
}

}  // namespace engine
