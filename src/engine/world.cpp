// The frame loop, lifecycle dispatch, delayed calls, routines, destruction and scene changes.
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio.h"
#include "engine/tween.h"

namespace engine {

// Each step reads input, runs first starts, frame handlers, delayed calls, routines and systems in
// that order, and then destroys objects and changes scenes once the handlers are done. Frame
// handlers run from a flat list that mirrors the object tree, so the tree isn't walked every
// frame; changes mark the list stale, leave holes in it or queue objects to be merged. Handlers
// may create, hide or destroy objects while a list is being walked, which is why loops go by index
// and removals are put off. While holdDepth_ is above zero, creation and show handlers wait until
// the tree being built is complete.
World::World()
    : device_(std::make_unique<FixedDevice>()),
      sceneRoot_(makeInArena<Object>(&arena_, *this, "<scene>")),
      persistentRoot_(makeInArena<Object>(&arena_, *this, "<kept>")),
      tweens_(std::make_unique<TweenSystem>(*this)),
      audio_(std::make_unique<Audio>()) {
    // Systems tick in the order they are added, so tweens are ahead of audio.
    addSystem(*tweens_);
    addSystem(*audio_);
    // Noted from a noexcept path: the room is there before.
    cameIntoView_.reserve(kMaxCameIntoView);
    // Room for what a list row or a level button brings into view, so scrolling takes none.
    frameScratch_.reserve(64);
    // Room for what a busy scene's frames keep at once, so the first busy moment finds it there.
    constexpr std::size_t kFrameRoom = 64;
    pendingDestroy_.reserve(kFrameRoom);
    dueCalls_.reserve(kFrameRoom);
    routines_.reserve(kFrameRoom);
}

World::~World() {
    // Routine frames hold locals that may refer to objects; end them first.
    for (auto& r : routines_) {
        // Ending a routine resumes it so that it can unwind, which runs its own code. The objects
        // it may touch must still exist at that point.
        endRoutineFrame(*r);
        r->finished = true;
    }
    routines_.clear();
    calls_.clear();
    sceneRoot_.reset();
    persistentRoot_.reset();
}

void World::reportFailure(const Object* object, const char* kind, const char* what) noexcept {
    // Counted before logging, so the failure is on record even if building the message throws.
    // Such an exception is swallowed, as letting it out of a noexcept function would end the
    // program.
    ++failures_;
    try {
        log::error(kind, " failed on ", object ? object->path() : std::string("<none>"), ": ", what);
    } catch (...) {
    }
}

// ---- Scenes ----

bool World::loadScene(int number) {
    if (!scenes_.byNumber(number)) {
        log::error("no scene number ", number);
        return false;
    }
    // Only noted here; endOfFrame does the change, so the objects of the current scene live
    // through the rest of the frame. When several requests come in one frame, the last one wins.
    pendingScene_ = number;
    return true;
}

bool World::loadScene(std::string_view name) {
    const SceneInfo* info = scenes_.byName(name);
    if (!info) {
        log::error("no scene named ", name);
        return false;
    }
    return loadScene(info->number);
}

void World::reloadScene() {
    // A negative number means that no scene has been built yet, and there is nothing to reload.
    if (activeNumber_ >= 0) pendingScene_ = activeNumber_;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(int number) {
    auto op = std::make_shared<AsyncLoad>(number);
    if (!scenes_.byNumber(number)) {
        log::error("no scene number ", number, " to load");
        // Returned as already done, so code that waits for the load doesn't wait forever.
        op->done_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

// Unlike loadScene this doesn't wait for the end of the frame: the old scene's objects are
// destroyed before it returns.
bool World::loadSceneNow(int number) {
    return buildScene(number);
}

bool World::buildScene(int number) {
    const SceneInfo* info = scenes_.byNumber(number);
    if (!info) {
        log::error("no scene number ", number);
        return false;
    }
    while (sceneRoot_->childCount() > 0) hideAndDestroyTree(*sceneRoot_->child(sceneRoot_->childCount() - 1));
    pendingDestroy_.clear();
    // Loads with no frame between them would otherwise pile up the old scene's stopped routines.
    dropFinishedRoutines();
    activeNumber_ = number;
    activeName_ = info->name;
    // While held, attaching a component runs no handlers. The whole scene therefore exists before
    // the first onCreate, and activateTree then catches up on what was skipped.
    ++holdDepth_;
    guard(sceneRoot_.get(), "scene build", [&] { info->build(*sceneRoot_); });
    --holdDepth_;
    activateTree(*sceneRoot_);
    // Starts run right away, so a scene built at the end of a frame is started before the next
    // step begins.
    startPass(*sceneRoot_);
    return true;
}

// Moves the whole branch below the scene root, not just the object: keeping a button inside a menu
// keeps the menu. An object that is already kept stays where it is.
void World::keepAcrossScenes(Object& object) {
    Object* root = &object;
    while (root->parent() && root->parent() != sceneRoot_.get() && root->parent() != persistentRoot_.get())
        root = root->parent();
    if (root->parent() == sceneRoot_.get()) root->setParent(persistentRoot_.get(), true);
}

void World::advanceAsyncLoads() {
    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        // A copy of the pointer, because building the scene runs code that may request another
        // load and make the list grow.
        auto op = asyncLoads_[i];
        if (op->done_) continue;
        // Progress rises by a tenth per frame and stops at 0.9 until activation is allowed; from 0
        // that takes nine frames. The tolerance in the next test covers the rounding of the
        // repeated additions.
        op->progress_ = std::min(0.9f, op->progress_ + 0.1f);
        if (op->progress_ >= 0.9f - 1e-6f && op->allowActivation) {
            buildScene(op->sceneNumber_);
            op->progress_ = 1;
            op->done_ = true;
            // Other loads in flight belonged to the scene that is gone.
            for (auto& other : asyncLoads_)
                if (!other->done_) other->done_ = true;
            break;
        }
    }
    // Callers that share a load keep it and can still see that it is done.
    std::erase_if(asyncLoads_, [](const auto& op) { return op->done_; });
}

// ---- Objects ----

Object& World::create(std::string name, Object* parent) {
    return (parent ? *parent : *sceneRoot_).createChild(std::move(name));
}

Object& World::instantiate(std::string name, Object* parent, const std::function<void(Object&)>& build,
                           bool active) {
    Object& obj = (parent ? *parent : *sceneRoot_).createChild(std::move(name));
    // Set before anything is built, so an object asked for as inactive isn't shown for a moment
    // first.
    obj.active_ = active;
    ++holdDepth_;
    guard(&obj, "build", [&] { build(obj); });
    --holdDepth_;
    // Inside another build, activation waits, and an object nested under the one being built gets
    // its handlers with that whole tree.
    if (holdDepth_ == 0) activateTree(obj);
    return obj;
}

Object* World::find(std::string_view path) const {
    // When both trees have an object at this path, the scene's one is returned.
    if (auto* o = sceneRoot_->find(path)) return o;
    return persistentRoot_->find(path);
}

Object* World::findShown(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        // A name with a slash is taken as a path, and the object must be visible through all its
        // ancestors.
        Object* o = find(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    Object* found = nullptr;
    visit([&](Object& o, int) {
        // Returning false keeps the walk out of this branch. Hidden branches are skipped that way,
        // and after a hit the remaining visits end quickly.
        if (found || !o.activeSelf()) return false;
        if (o.name() == name && !o.destroying()) found = &o;
        return !found;
    });
    return found;
}

void World::visit(const std::function<bool(Object&, int)>& visitor) const {
    std::function<void(Object&, int)> walk = [&](Object& o, int depth) {
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            Object* c = o.child(i);
            // A false from the visitor skips the children of that object but not its siblings. The
            // two roots themselves aren't visited, and their children have depth 0.
            if (visitor(*c, depth)) walk(*c, depth + 1);
        }
    };
    walk(*sceneRoot_, 0);
    walk(*persistentRoot_, 0);
}

void World::scheduleDestroy(Object& object) {
    // Held as a reference that goes null when the object dies, so scheduling an object twice, or
    // destroying it earlier, does no harm.
    pendingDestroy_.emplace_back(&object);
}

void World::componentAttached(Component& c) {
    if (holding()) return;
    // Set before the handler runs, so a create pass triggered from inside it doesn't call it a
    // second time.
    c.created_ = true;
    guard(&c.object(), "created", [&] { c.onCreate(); });
    refreshShown(c, c.object().activeInHierarchy());
}

void World::refreshShown(Component& c, bool objectShown) {
    if (holding() || !c.created_) return;
    const bool should = objectShown && c.enabled_;
    if (should == c.shown_) return;
    // Set before the handlers, so that one which causes another refresh finds the state up to date
    // and isn't run again.
    c.shown_ = should;
    // A hidden component keeps its place in the frame list (it is skipped) until the list is rebuilt.
    if (should && !c.frameless_ && c.frameSlot_ < 0) frameListStale_ = true;
    if (should) {
        // Makes the next step run a start pass. Until then the component gets no frame handler,
        // since runFrameSteps skips whatever hasn't started.
        if (!c.started_) ++pendingStarts_;
        guard(&c.object(), "shown", [&] { c.onShow(); });
    } else {
        // Routines stop when the object is hidden. Disabling just the component leaves them
        // running.
        if (!objectShown && c.routineCount_ > 0) stopRoutines(c);
        guard(&c.object(), "hidden", [&] { c.onHide(); });
    }
}

void World::activateTree(Object& root) {
    // All creation handlers of the tree run before its first show handler, so onShow can rely on
    // what the others set up in onCreate.
    createPass(root);
    root.refreshShownTree();
}

void World::createPass(Object& o) {
    // Objects that are inactive get onCreate too. The size is read again on each turn because a
    // handler may attach more components.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.created_) continue;
        c.created_ = true;
        guard(&o, "created", [&] { c.onCreate(); });
    }
    o.forEachChild([this](Object& c) { createPass(c); });
}

void World::startPass(Object& o) {
    if (!o.active_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // A component that is hidden now isn't marked; it is counted in pendingStarts_ when it is
        // shown later.
        if (c.shown_ && !c.started_) {
            c.started_ = true;
            guard(&o, "start", [&] { c.onStart(); });
        }
    }
    o.forEachChild([this](Object& c) { startPass(c); });
}

bool World::ranThisFrame(std::size_t slot) const noexcept {
    // One bit per list slot: slot 70 is bit 6 of word 1.
    return (frameRan_[slot / 64] >> (slot % 64)) & 1u;
}

void World::unlistFrame(Component& c) noexcept {
    // A component that isn't listed has slot -1, which becomes a huge number here and fails the
    // range test. Comparing the pointer as well guards against a slot that belongs to another
    // component.
    const auto slot = static_cast<std::size_t>(c.frameSlot_);
    c.frameSlot_ = -1;
    if (slot < frameList_.size() && frameList_[slot].component == &c) {
        // Its frame goes with it: a rebuild later in this frame must not run it again.
        if (ranThisFrame(slot)) c.frameStamp_ = time_.frameCount;
        // Leaves a hole instead of erasing, so the other slots stay right and a pass in progress
        // keeps its place.
        frameList_[slot] = {};
        ++frameHoles_;
    }
}

void World::unlistSubtree(Object& o) noexcept {
    for (const auto& owned : o.components_)
        if (owned->frameSlot_ >= 0) unlistFrame(*owned);
    for (const auto& child : o.children_) unlistSubtree(*child);
}

void World::cameIntoView(Object& o) noexcept {
    if (frameListStale_) return;
    // Adding beyond the reserved room could allocate, and therefore throw, in a noexcept function.
    // Past the limit, a full rebuild takes over.
    if (cameIntoView_.size() >= kMaxCameIntoView) {
        frameListStale_ = true;
        cameIntoView_.clear();
        return;
    }
    cameIntoView_.emplace_back(&o);
}

// Compares two objects by their place in a depth-first walk, parents first. Both chains of
// ancestors are collected up to the root and followed down from there until they part, and the
// sibling order at the fork decides. For X under A against B beside A, that means comparing A with
// B. Chains longer than 64 levels clear ok, and the result then means nothing.
bool World::treeBefore(const Object& a, const Object& b, bool& ok) const noexcept {
    constexpr int kDeep = 64;
    const Object* upA[kDeep];
    const Object* upB[kDeep];
    int na = 0, nb = 0;
    for (const Object* o = &a; o; o = o->parent_) {
        if (na == kDeep) return ok = false;
        upA[na++] = o;
    }
    for (const Object* o = &b; o; o = o->parent_) {
        if (nb == kDeep) return ok = false;
        upB[nb++] = o;
    }
    int i = na - 1, j = nb - 1;
    // The scene's objects come before the kept ones.
    if (upA[i] != upB[j]) return upA[i] == sceneRoot_.get();
    while (i > 0 && j > 0 && upA[i - 1] == upB[j - 1]) {
        --i;
        --j;
    }
    if (i == 0) return &a != &b;  // a holds b
    if (j == 0) return false;     // b holds a
    return upA[i - 1]->siblingIndex() < upB[j - 1]->siblingIndex();
}

void World::collectUnlisted(Object& o) {
    if (!o.active_ || o.culled_) return;
    for (const auto& owned : o.components_) {
        Component& c = *owned;
        // Skipping those already listed matters when an object and one of its descendants both
        // came into view: the descendant is collected once.
        if (!c.shown_ || c.frameless_ || c.frameSlot_ >= 0) continue;
        c.frameSlot_ = 0;  // taken; its real place is given once all are in
        frameScratch_.push_back({&c, &o});
    }
    for (const auto& child : o.children_) collectUnlisted(*child);
}

void World::listCameIntoView() {
    // Must come before any slot changes, as the marks of what ran are stored by slot.
    stampsToComponents();
    // The search below compares the objects of the steps, and holes have none, so they are
    // squeezed out first.
    std::size_t kept = 0;
    for (const FrameStep& step : frameList_)
        if (step.component) frameList_[kept++] = step;
    frameList_.resize(kept);
    frameHoles_ = 0;
    bool ok = true;
    for (const Ref<Object>& ref : cameIntoView_) {
        Object* o = ref.get();
        if (!o) continue;
        // Listed only where a rebuild would reach it.
        const Object* top = o;
        bool reached = true;
        // Checks the ancestors and finds the root on the way up; the object's own state is checked
        // by collectUnlisted.
        for (; top->parent_; top = top->parent_) reached = reached && top->active_ && !top->culled_;
        if (!reached || (top != sceneRoot_.get() && top != persistentRoot_.get())) continue;
        frameScratch_.clear();
        collectUnlisted(*o);
        if (frameScratch_.empty()) continue;
        // The list is in tree order, so a binary search finds the first step that belongs after
        // this object. Steps of the object that are listed already come before the new ones.
        const auto at = std::partition_point(frameList_.begin(), frameList_.end(), [&](const FrameStep& s) {
            return !treeBefore(*o, *s.object, ok);
        });
        frameList_.insert(at, frameScratch_.begin(), frameScratch_.end());
        if (!ok) break;
    }
    cameIntoView_.clear();
    frameScratch_.clear();
    // Insertions shifted the steps behind them, so the slots are given out anew before the marks
    // are brought back.
    for (std::size_t i = 0; i < frameList_.size(); ++i)
        frameList_[i].component->frameSlot_ = static_cast<int>(i);
    stampsFromComponents();
    // A tree too deep to order: the walk of it all.
    if (!ok) rebuildFrameList();
}

void World::refreshFrameList() {
    if (frameListStale_) {
        rebuildFrameList();
    } else if (!cameIntoView_.empty()) {
        listCameIntoView();
    }
}

// Records components in the order of the walk: an object's own first, then its children's.
// treeBefore assumes this same order when it finds a place in the list.
void World::collectFrameSteps(Object& o) {
    if (!o.active_ || o.culled_) return;
    for (const auto& owned : o.components_) {
        Component& c = *owned;
        if (!c.shown_ || c.frameless_) continue;
        c.frameSlot_ = static_cast<int>(frameList_.size());
        frameList_.push_back({&c, &o});
    }
    // Checked before the call: a long scroll list is mostly culled children.
    for (const auto& child : o.children_)
        if (child->active_ && !child->culled_) collectFrameSteps(*child);
}

void World::stampsToComponents() noexcept {
    // Moves the marks from slots to the components, so they survive a reordering. A stamp from an
    // earlier frame needs no clearing, because it no longer equals the frame count.
    for (std::size_t i = 0; i < frameList_.size(); ++i)
        if (frameList_[i].component && ranThisFrame(i))
            frameList_[i].component->frameStamp_ = time_.frameCount;
}

void World::stampsFromComponents() {
    // Rounded up to whole words: 65 steps take 2.
    frameRan_.assign((frameList_.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < frameList_.size(); ++i)
        if (frameList_[i].component && frameList_[i].component->frameStamp_ == time_.frameCount)
            frameRan_[i / 64] |= std::uint64_t{1} << (i % 64);
}

void World::rebuildFrameList() {
    stampsToComponents();
    // Components that are no longer reached must not keep a slot pointing into the new list; those
    // still in play get theirs back from the walk.
    for (const FrameStep& step : frameList_)
        if (step.component) step.component->frameSlot_ = -1;
    frameList_.clear();
    frameHoles_ = 0;
    frameListStale_ = false;
    cameIntoView_.clear();
    collectFrameSteps(*sceneRoot_);
    collectFrameSteps(*persistentRoot_);
    stampsFromComponents();
}

void World::runFrameSteps() {
    // Last frame's marks; cleared before a rebuild so they do not pass for this frame's.
    std::fill(frameRan_.begin(), frameRan_.end(), 0);
    refreshFrameList();
    // Far enough ahead that a large scene's components and objects arrive from memory before their turn.
    constexpr std::size_t kAhead = 32;
    // A second pass gives their step to components shown during the first, as a walk of the tree did.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frameList_.size(); ++i) {
            if (i + kAhead < frameList_.size()) {
                __builtin_prefetch(frameList_[i + kAhead].component, 0);
                __builtin_prefetch(frameList_[i + kAhead].object, 1);
            }
            // A copy, since the handler may destroy the component and blank this very slot.
            const FrameStep step = frameList_[i];
            Component* c = step.component;
            if (!c || !c->shown_ || !c->started_ || ranThisFrame(i)) continue;
            // Marked before the call, so a handler that throws, or causes a rebuild, doesn't run
            // again in this frame.
            frameRan_[i / 64] |= std::uint64_t{1} << (i % 64);
            guard(step.object, "frame", [c] { c->onFrame(); });
            // Still listed means still alive; one without a step of its own leaves the list.
            if (frameList_[i].component == c && c->frameless_) unlistFrame(*c);
        }
        // The second pass goes over the whole list, but the marks let through just the components
        // that haven't had their step.
        if (!frameListStale_ && cameIntoView_.empty()) break;
        refreshFrameList();
    }
    // Compacts when there are more than 64 holes and they exceed a quarter of the list: with 500
    // entries it takes 126.
    if (frameHoles_ > 64 && frameHoles_ * 4 > frameList_.size()) {
        stampsToComponents();
        std::size_t kept = 0;
        for (const FrameStep& step : frameList_) {
            if (!step.component) continue;
            step.component->frameSlot_ = static_cast<int>(kept);
            frameList_[kept++] = step;
        }
        frameList_.resize(kept);
        frameHoles_ = 0;
        stampsFromComponents();
    }
}

void World::hideAndDestroyTree(Object& object) {
    // Hide first (shown descendants get their hide handler), then destroy handlers, then the handles die.
    std::function<void(Object&)> hide = [&](Object& o) {
        // Each phase covers the whole tree before the next begins, so a hide handler can still
        // reach objects that are about to go. The loops go by index because handlers may add
        // components or children.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.routineCount_ > 0) stopRoutines(c);
            if (c.shown_) {
                c.shown_ = false;
                guard(&o, "hidden", [&] { c.onHide(); });
            }
        }
        for (std::size_t i = 0; i < o.children_.size(); ++i) hide(*o.children_[i]);
    };
    std::function<void(Object&)> destroyed = [&](Object& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.created_) guard(&o, "destroy", [&] { c.onDestroy(); });
        }
        for (std::size_t i = 0; i < o.children_.size(); ++i) destroyed(*o.children_[i]);
    };
    std::function<void(Object&)> kill = [&](Object& o) {
        // From here on references to these objects come back empty, and their delayed calls count
        // as dead.
        o.life_->alive = false;
        for (auto& c : o.components_) c->life_->alive = false;
        for (auto& c : o.children_) kill(*c);
    };
    hide(object);
    destroyed(object);
    // Their delayed calls leave the list at the end of the frame.
    sweepCalls_ = true;
    // Comes before the handles die: the tween system finds the tweens to end through those
    // handles.
    for (auto* s : systems_) s->forget(object);
    kill(object);
    if (Object* parent = object.parent_) {
        // Takes over ownership from the parent, so the object is freed at the end of this block. A
        // reference to it must not be used after the call.
        std::unique_ptr<Object> owned;
        parent->detachChild(object, owned);
    }
}

void World::destroyNow(Object& object) {
    hideAndDestroyTree(object);
}

void World::forgetSubtree(Object& object) {
    for (auto* s : systems_) s->forget(object);
}

void World::addSystem(FrameSystem& system) {
    // A system added twice would be ticked twice, so the second request is ignored. The list
    // doesn't own its systems, and each must be removed before it goes away.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void World::removeSystem(FrameSystem& system) {
    std::erase(systems_, &system);
}

// ---- Frame ----

void World::step(float unscaledDt) {
    // Catches NaN as well as negative times, either of which would spoil the running sums.
    if (!(unscaledDt >= 0)) unscaledDt = 0;
    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;
    time_.realtime += unscaledDt;
    // Raised before anything runs, so frame stamps and the birth frames of tweens made in this
    // step carry its number.
    ++time_.frameCount;
    inFrame_ = true;

    input_.beginFrame();
    if (pendingStarts_ > 0) {
        // Reset before the passes, so a component shown by a start handler is counted again and
        // gets its start in the next step at the latest.
        pendingStarts_ = 0;
        startPass(*sceneRoot_);
        startPass(*persistentRoot_);
    }
    runFrameSteps();
    runCalls();
    runRoutines();
    // Systems come after all handlers, so a running tween has the last word on the values it
    // drives. The size is read again on each turn, because a tick may add a system.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->tick(*this);
    endOfFrame();
    input_.endFrame();
    inFrame_ = false;
}

void World::advance(double seconds, float fixedDt) {
    if (fixedDt <= 0) return;
    // Rounded to the nearest frame, so that one second at a step of 1/60 gives 60 frames even when
    // the division lands just below.
    frames(static_cast<int>(std::lround(seconds / fixedDt)), fixedDt);
}

void World::frames(int count, float fixedDt) {
    for (int i = 0; i < count; ++i) step(fixedDt);
}

void World::endOfFrame() {
    // Destroy handlers may schedule more objects, which the following rounds pick up. After eight
    // rounds the rest waits for the next frame, so a chain without end can't hang this one.
    for (int round = 0; round < 8 && !pendingDestroy_.empty(); ++round) {
        // Swapped, not moved: both lists keep their room from frame to frame.
        std::vector<Ref<Object>> batch = std::move(destroyBatch_);
        batch.swap(pendingDestroy_);
        for (auto& ref : batch)
            if (Object* o = ref.get()) hideAndDestroyTree(*o);
        batch.clear();
        destroyBatch_ = std::move(batch);
    }
    if (sweepCalls_) {
        sweepCalls_ = false;
        // No run of calls is using its stored indexes at this point of the step, so entries can be
        // erased.
        std::erase_if(calls_, [](const TimedCall& c) { return c.cancelled || !c.life->alive; });
    }
    advanceAsyncLoads();
    if (pendingScene_ >= 0) {
        // Cleared before the build, so a scene requested while this one is being built stays
        // pending for the next frame.
        const int number = std::exchange(pendingScene_, -1);
        buildScene(number);
    }
}

// ---- Delayed calls ----

void World::addCall(Component& owner, std::string name, float delay, float period, bool repeat,
                    Callback<void()> fn) {
    // Measured in scaled time, so calls stand still while the time scale is 0. A negative delay
    // counts as none.
    const double due = time_.time + std::max(0.0f, delay);
    calls_.push_back(
        TimedCall{&owner, owner.lifeToken(), std::move(name), due, period, repeat, false, std::move(fn)});
    // Kept at or below the earliest due time, which is what lets runCalls skip reading the list.
    // After a cancel it may be too early, and the cost is one extra look.
    nextCallDue_ = std::min(nextCallDue_, due);
}

void World::cancelCalls(const Component& owner, std::string_view name, bool all) {
    for (auto& c : calls_)
        if (c.owner == &owner && c.life->alive && (all || c.name == name)) {
            // Only marked, because this may be called from a running call while runCalls holds
            // indexes into the list.
            c.cancelled = true;
            sweepCalls_ = true;
        }
}

bool World::hasCall(const Component& owner, std::string_view name, bool any) const {
    for (const auto& c : calls_)
        if (c.owner == &owner && c.life->alive && !c.cancelled && (any || c.name == name)) return true;
    return false;
}

void World::runCalls() {
    const double now = time_.time;
    // Most frames have nothing due: the list is not read.
    if (now < nextCallDue_) return;
    // The list is kept between frames so a frame allocates nothing; a nested run gets a fresh one.
    std::vector<std::size_t> due = std::move(dueCalls_);
    due.clear();
    // Indexes stay right when calls are added meanwhile, unlike pointers. A call added during this
    // run isn't among them and waits for a later frame, even with no delay.
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
    // Earliest first; calls due at the same moment keep the order they were made in.
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return calls_[a].due < calls_[b].due || (calls_[a].due == calls_[b].due && a < b);
    });
    for (std::size_t i : due) {
        // A repeating call catches up on a long frame, within reason.
        for (int n = 0; n < 64; ++n) {
            // Looked up afresh on each turn, since the previous call may have moved the list. With
            // a period of 0.25, due at 1.0 and a time of 1.6, the call runs for 1.0, 1.25 and 1.5.
            TimedCall& c = calls_[i];
            if (c.cancelled || !c.life->alive || c.due > now) break;
            if (c.repeat) {
                // The next due time builds on the last one, so late frames cause no drift. Without
                // a period it lands just past now, which gives one run per frame.
                c.due = c.period > 0 ? c.due + c.period : now + 1e-9;
            } else {
                // Marked before it runs, so inside its own function the call no longer counts as
                // scheduled.
                c.cancelled = true;
            }
            // Moved out while it runs: the call may add calls and move the list.
            Callback<void()> fn = std::move(c.fn);
            Object* obj = &c.owner->object();
            guard(obj, "delayed call", [&] { fn(); });
            // The earlier reference may be stale by now. The function goes back just when the call
            // is still wanted, as it could have cancelled itself or destroyed its owner.
            TimedCall& after = calls_[i];
            if (after.repeat && !after.cancelled && after.life->alive) after.fn = std::move(fn);
        }
    }
    // Calls made or moved on while these ran are all in the list now.
    nextCallDue_ = std::numeric_limits<double>::infinity();
    for (const TimedCall& c : calls_)
        if (!c.cancelled && c.life->alive) nextCallDue_ = std::min(nextCallDue_, c.due);
    if (!due.empty()) sweepCalls_ = true;
    dueCalls_ = std::move(due);
}

// ---- Routines ----

RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    return RoutineHandle(startRoutineState(owner, routine.release()));
}

std::shared_ptr<RoutineState> World::startRoutineState(Component& owner, Routine::Handle handle) {
    if (!handle) return nullptr;
    if (!owner.object().activeInHierarchy()) {
        log::warn("routine not started on hidden object ", owner.object().path());
        // The handle was handed over to this function, so a routine that is refused must be freed
        // here.
        handle.destroy();
        return nullptr;
    }
    auto state = makeRoutineState();
    state->handle = handle;
    state->owner = &owner;
    state->ownerLife = owner.lifeToken();
    handle.promise().world = this;
    handle.promise().state = state.get();
    // Paired with the decrement in finishRoutine. A count of 0 lets stopRoutines return without a
    // search.
    ++owner.routineCount_;
    routines_.push_back(state);
    // Runs the routine up to its first wait inside this call. It is listed before that, so code in
    // it that stops the owner's routines also finds this one.
    resume(state);
    return state;
}

void World::endRoutineFrame(RoutineState& s) noexcept {
    // Takes the handle out of the state first, so a second call finds nothing and the frame is
    // destroyed once.
    Routine::Handle h = std::exchange(s.handle, {});
    if (!h) return;
    // A routine waiting somewhere is resumed with its wait throwing, so it unwinds to its end.
    // One that swallows the stop is resumed again a few times, then its frame goes anyway.
    h.promise().cancelled = true;
    for (int tries = 0; tries < 4 && !h.done(); ++tries) {
        s.running = true;
        h.resume();
        s.running = false;
    }
    h.destroy();
}

void World::finishRoutine(RoutineState& s) {
    if (s.finished && !s.handle) return;
    s.finished = true;
    // A routine may stop itself or its owner, and its frame can't be destroyed while it executes.
    // The flag stays set, and resume finishes the job when control returns.
    if (s.running) return;  // ended when it yields back to us
    endRoutineFrame(s);
    if (s.ownerAlive()) --s.owner->routineCount_;
}

void World::resume(const std::shared_ptr<RoutineState>& state) {
    RoutineState& s = *state;
    s.running = true;
    s.handle.resume();
    s.running = false;
    // Still valid here even if the routine was stopped while it ran, because finishRoutine leaves
    // the frame alone during that time.
    auto& promise = s.handle.promise();
    if (promise.error) {
        const Object* obj = s.ownerAlive() ? &s.owner->object() : nullptr;
        try {
            // Thrown again just to get at the message. A routine that fails is reported and then
            // ended like one that has run out.
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            reportFailure(obj, "routine", e.what());
        } catch (...) {
            reportFailure(obj, "routine", "unknown exception");
        }
        s.finished = true;
    }
    if (s.finished || s.handle.done()) {
        s.finished = false;
        finishRoutine(s);
    }
}

void World::stopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state && !state->finished) finishRoutine(*state);
}

void World::stopRoutines(const Component& owner) {
    if (owner.routineCount_ <= 0) return;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto& s = routines_[i];
        // The life check matters as well as the pointer, since a new component may sit at the
        // address of a dead one.
        if (!s->finished && s->owner == &owner && s->ownerAlive()) finishRoutine(*s);
    }
}

void World::dropFinishedRoutines() {
    // Erasing while runRoutines is on the stack would shift the entries it is counting through.
    if (routineRuns_ == 0) std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

void World::runRoutines() {
    ++routineRuns_;
    // Routines started during this loop have already run up to their first wait, so they are left
    // for the next frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A shared copy keeps the state alive while the routine runs, whatever happens to the
        // list.
        auto state = routines_[i];
        RoutineState& s = *state;
        if (s.finished) continue;
        // Hiding the object ends the routine for good; it doesn't pause and pick up again when the
        // object is shown.
        if (!s.ownerAlive() || !s.owner->object().activeInHierarchy()) {
            finishRoutine(s);
            continue;
        }
        const RoutineWait& w = s.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
                ready = true;
                break;
            case RoutineWait::Kind::ScaledUntil:
                ready = time_.time >= w.until;
                break;
            case RoutineWait::Kind::RealUntil:
                ready = time_.realtime >= w.until;
                break;
            case RoutineWait::Kind::Frame:
                ready = time_.frameCount > w.frame;
                break;
            case RoutineWait::Kind::Child:
                // A missing child counts as finished, so the parent isn't left waiting.
                ready = !w.child || w.child->finished;
                break;
            case RoutineWait::Kind::Predicate: {
                bool failed = true;
                guard(&s.owner->object(), "routine condition", [&] {
                    ready = !w.predicate || w.predicate();
                    failed = false;
                });
                // The condition threw and can't be relied on again, so the routine ends instead of
                // asking once more in each frame.
                if (failed) {
                    finishRoutine(s);
                    continue;
                }
                break;
            }
        }
        if (ready) resume(state);
    }
    --routineRuns_;
    dropFinishedRoutines();
}

}  // namespace engine
