// Tween curves, start values, per-frame progress, kind conflicts, completion and chains.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/image.h"
#include "engine/text.h"

namespace engine {
namespace {

// Starting a tween appends a record to the system's list and hands back a light handle that finds
// the record again by id, so options set on an ended tween do nothing. On a later frame tick adds
// frame time to the record, begin reads the start values once the delay is over, apply writes the
// eased value, and finish sets exact end values, releases the followers and runs the completion.
// Ended records are flagged and stay in the list until tick has walked it, because callbacks may
// start or cancel tweens meanwhile. They then move to a spare list for reuse.
constexpr float kPi = std::numbers::pi_v<float>;

// Tweens of one group on one object replace each other: the newest to begin wins.
int conflictGroup(TweenKind kind) {
    // Group 0 means no conflict. MoveLocalX and MoveLocalY fall there, so both can run on one
    // object at once, and so does MoveBy, which adds to whatever else moves the object.
    switch (kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveToObject:
        case TweenKind::MoveLocal:
            return 1;
        case TweenKind::ScaleTo:
        case TweenKind::ScaleFrom:
            return 2;
        case TweenKind::RotateTo:
            return 3;
        default:
            return 0;
    }
}

// Brings an angle into -180..180, which makes a difference of two angles the shortest turn. From
// 350 to 10 the difference is -340 and comes out as 20.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

Vec3 rotateZ(Vec3 v, float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An image wins over a text when an object has both, and writeColor picks in the same order, so a
// colour goes back to the component it was read from. Without either, out is left untouched.
bool readColor(const Object& o, Color& out) {
    if (auto* img = o.get<Image>()) {
        out = img->color;
        return true;
    }
    if (auto* txt = o.get<Text>()) {
        out = txt->color;
        return true;
    }
    return false;
}

void writeColor(Object& o, Color c) {
    if (auto* img = o.get<Image>()) {
        img->color = c;
    } else if (auto* txt = o.get<Text>()) {
        txt->color = c;
    }
}

}  // namespace

float ease(Ease curve, float t) noexcept {
    // Written as a negation so that NaN also gives 0. The two early returns pin the ends, which
    // some formulas miss: OutExpo at 1 would give 1 - 2^-10, about 0.999.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    // How far the Back curves overshoot. InBack at 0.5 gives about -0.088 and OutBack about 1.088,
    // so users of the result must accept values outside 0..1.
    constexpr float kBack = 1.70158f;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::OutQuart: {
            const float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InCubic:
            return t * t * t;
    }
    return t;
}

struct TweenSystem::Active {
    // Ids count up and are not reused, while the record itself is. A handle kept from an earlier
    // use therefore doesn't match the tween that has the record now.
    TweenId id = 0;
    TweenKind kind = TweenKind::Value;
    Ref<Object> target;
    Ref<Object> destination;
    float duration = 0;
    float delay = 0;
    float speed = 0;
    Ease curve = Ease::Linear;
    bool real = false;
    Callback<void()> complete;
    Callback<void(float)> step;
    // Goal as given, and the start read when the tween begins.
    Vec3 goal;
    // Kinds that change a single number keep it in x, and that includes the y of MoveLocalY.
    Vec3 from;
    Vec3 to;
    Color colorFrom, colorGoal;
    // The eased value of the previous step, from which MoveBy works out its increment.
    float lastEased = 0;
    // Counts from the first tick that handles the tween, so it includes the delay.
    double elapsed = 0;
    std::uint64_t bornFrame = 0;
    bool begun = false;
    bool done = false;
    // While this isn't 0, tick passes the tween over and its delay doesn't run either.
    TweenId waitingOn = 0;
    std::vector<TweenId> next;
};

// ---- Tween (options) ----

Tween& Tween::ease(Ease curve) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) t->curve = curve;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) t->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::speed(float unitsPerSecond) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) t->speed = std::max(0.0f, unitsPerSecond);
    return *this;
}

Tween& Tween::realTime(bool on) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) t->real = on;
    return *this;
}

Tween& Tween::onComplete(Callback<void()> fn) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) t->complete = std::move(fn);
    return *this;
}

// Both handles must belong to the same system, since the follower is looked up by id in this one.
// A follower that has already begun is left as it is, because its start values are read and it is
// moving.
Tween& Tween::then(const Tween& next) {
    if (!system_ || !next.valid()) return *this;
    auto* after = system_->find(next.id_);
    if (!after || after->begun) return *this;
    auto* t = system_->find(id_);
    if (!t) {
        // This one is gone: a cancelled chain cancels what follows.
        system_->end(*after);
        return *this;
    }
    after->waitingOn = id_;
    // The link is kept on both sides: waitingOn holds the follower back, and this list lets finish
    // release it or end cancel it.
    t->next.push_back(next.id_);
    return *this;
}

bool Tween::running() const {
    return system_ && system_->running(id_);
}

void Tween::cancel() {
    if (system_) system_->cancel(id_);
}

// Links neighbours pairwise. The copy of the previous handle is needed because then isn't const,
// and it acts on the same record through the shared id. Cancelling the returned handle ends the
// whole chain while the first step is still pending or running; once that step has completed, the
// handle no longer reaches the later ones.
Tween sequence(std::initializer_list<Tween> steps) {
    const Tween* prev = nullptr;
    for (const Tween& t : steps) {
        if (prev) Tween(*prev).then(t);
        prev = &t;
    }
    return steps.size() ? *steps.begin() : Tween{};
}

// ---- Starting ----

TweenSystem::TweenSystem(World& world) : world_(world) {}
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::start(TweenKind kind, Object& target, float duration, Vec3 goal) {
    std::unique_ptr<Active> t;
    if (spare_.empty()) {
        t = std::make_unique<Active>();
    } else {
        // A finished one, reset; its list of followers keeps its room.
        t = std::move(spare_.back());
        spare_.pop_back();
        // The list is taken out before the reset and put back after it, because assigning a fresh
        // record would drop its capacity.
        std::vector<TweenId> next = std::move(t->next);
        next.clear();
        *t = Active{};
        t->next = std::move(next);
    }
    t->id = nextId_++;
    t->kind = kind;
    t->target = Ref<Object>(target);
    // An infinite or NaN duration counts as 0, and a tween of duration 0 reaches its end on the
    // first step after its delay.
    t->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    // A tween started during a frame takes its first step in the next one.
    t->bornFrame = world_.time().frameCount;
    t->goal = goal;
    const TweenId id = t->id;
    tweens_.push_back(std::move(t));
    return Tween(this, id);
}

Tween TweenSystem::moveTo(Object& target, Vec3 p, float d) {
    return start(TweenKind::MoveTo, target, d, p);
}

Tween TweenSystem::moveTo(Object& target, Object& destination, float d) {
    // The position noted here is a fallback: begin reads the destination again, and keeps this one
    // if the destination is gone by then. The lookup below can't fail, as the record was added a
    // moment ago.
    Tween t = start(TweenKind::MoveToObject, target, d, destination.position());
    find(t.id())->destination = Ref<Object>(destination);
    return t;
}

Tween TweenSystem::moveLocal(Object& target, Vec3 p, float d) {
    return start(TweenKind::MoveLocal, target, d, p);
}

Tween TweenSystem::moveBy(Object& target, Vec3 offset, float d) {
    // The goal holds the offset in the object's own space until begin turns it into world space.
    return start(TweenKind::MoveBy, target, d, offset);
}

Tween TweenSystem::moveLocalX(Object& target, float x, float d) {
    return start(TweenKind::MoveLocalX, target, d, {x, 0, 0});
}

Tween TweenSystem::moveLocalY(Object& target, float y, float d) {
    return start(TweenKind::MoveLocalY, target, d, {y, 0, 0});
}

Tween TweenSystem::scaleTo(Object& target, Vec3 s, float d) {
    return start(TweenKind::ScaleTo, target, d, s);
}

Tween TweenSystem::scaleFrom(Object& target, Vec3 s, float d) {
    return start(TweenKind::ScaleFrom, target, d, s);
}

Tween TweenSystem::rotateTo(Object& target, float degrees, float d) {
    return start(TweenKind::RotateTo, target, d, {degrees, 0, 0});
}

Tween TweenSystem::rotateTurns(Object& target, int turns, float d) {
    // Not wrapped at any point, so -2 turns means a change of -720 degrees and the object really
    // makes both.
    return start(TweenKind::RotateTurns, target, d, {360.0f * static_cast<float>(turns), 0, 0});
}

Tween TweenSystem::shakeRotation(Object& target, float amplitude, float d) {
    return start(TweenKind::ShakeRotation, target, d, {amplitude, 0, 0});
}

Tween TweenSystem::colorTo(Object& target, Color c, float d) {
    Tween t = start(TweenKind::ColorTo, target, d, {});
    find(t.id())->colorGoal = c;
    return t;
}

Tween TweenSystem::alphaTo(Object& target, float alpha, float d) {
    return start(TweenKind::AlphaTo, target, d, {alpha, 0, 0});
}

Tween TweenSystem::fillTo(Object& target, float fill, float d) {
    return start(TweenKind::FillTo, target, d, {fill, 0, 0});
}

Tween TweenSystem::value(Object& owner, float from, float to, float d, Callback<void(float)> step) {
    // The start value is given by the caller, so it is stored at once, and begin leaves it alone
    // for this kind.
    Tween t = start(TweenKind::Value, owner, d, {to, 0, 0});
    Active* a = find(t.id());
    a->from = {from, 0, 0};
    a->step = std::move(step);
    return t;
}

// ---- Queries and cancelling ----

TweenSystem::Active* TweenSystem::find(TweenId id) const {
    // The tween just started is the usual question, so search from the back.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if ((*it)->id == id) return (*it)->done ? nullptr : it->get();
    // An ended record is reported as missing even while it is still in the list, so callers treat
    // both cases alike.
    return nullptr;
}

bool TweenSystem::running(TweenId id) const {
    return find(id) != nullptr;
}

// Tweens that are delayed or waiting for another one count too.
bool TweenSystem::isTweening(const Object& target) const {
    for (const auto& t : tweens_)
        if (!t->done && t->target.get() == &target) return true;
    return false;
}

int TweenSystem::count() const {
    int n = 0;
    for (const auto& t : tweens_) n += t->done ? 0 : 1;
    return n;
}

// Marks the tween and, through the recursion, everything chained after it. The flag is set before
// the followers are visited, so a chain that leads back to its start still stops: find returns
// null for the marked ones.
void TweenSystem::end(Active& t) {
    if (t.done) return;
    t.done = true;
    for (TweenId id : t.next)
        if (Active* n = find(id)) end(*n);
}

void TweenSystem::cancel(TweenId id) {
    if (Active* t = find(id)) end(*t);
}

void TweenSystem::cancel(Object& target, bool includeChildren) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Active& t = *tweens_[i];
        Object* o = t.target.get();
        // The target must still resolve here, which is why the world calls forget before it marks
        // the objects dead. Tweens whose target is already gone are ended by tick.
        if (!t.done && o && (o == &target || (includeChildren && o->isDescendantOf(target)))) end(t);
    }
}

void TweenSystem::cancelAll() {
    // Followers need no separate visit, since they are in this same list.
    for (auto& t : tweens_) t->done = true;
}

void TweenSystem::forget(Object& subtree) {
    cancel(subtree, true);
}

// ---- Running ----

void TweenSystem::begin(Active& t) {
    // Runs once per tween, from tick, which has just checked that the target exists.
    Object& o = *t.target;
    t.begun = true;
    const int group = conflictGroup(t.kind);
    // Tweens that are still delayed are spared, and will replace this one when their own turn
    // comes. A replaced tween runs no completion and takes its followers with it.
    if (group != 0) {
        for (auto& other : tweens_)
            if (other.get() != &t && !other->done && other->begun && other->target.get() == &o &&
                conflictGroup(other->kind) == group)
                end(*other);
    }
    float size = 0;  // for speed-given tweens
    switch (t.kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveToObject:
            if (t.kind == TweenKind::MoveToObject && t.destination) t.goal = t.destination->position();
            t.from = o.position();
            t.to = t.goal;
            size = (t.to - t.from).length();
            break;
        case TweenKind::MoveLocal:
            t.from = o.localPosition;
            t.to = t.goal;
            size = (t.to - t.from).length();
            break;
        case TweenKind::MoveBy:
            // The offset turns with the object; it is applied as increments so other moves still add up.
            t.to = rotateZ(t.goal, o.rotation());
            // The length before turning, which a rotation doesn't change.
            size = t.goal.length();
            break;
        case TweenKind::MoveLocalX:
            t.from = {o.localPosition.x, 0, 0};
            t.to = t.goal;
            size = std::fabs(t.to.x - t.from.x);
            break;
        case TweenKind::MoveLocalY:
            t.from = {o.localPosition.y, 0, 0};
            t.to = t.goal;
            size = std::fabs(t.to.x - t.from.x);
            break;
        case TweenKind::ScaleTo:
            t.from = o.localScale;
            t.to = t.goal;
            size = (t.to - t.from).length();
            break;
        case TweenKind::ScaleFrom:
            // The current scale becomes the end value before the object is set to the given one.
            // With a delay the object keeps its scale until the delay is over.
            t.to = o.localScale;
            t.from = t.goal;
            o.localScale = t.from;
            size = (t.to - t.from).length();
            break;
        case TweenKind::RotateTo:
            t.from = {o.localRotation, 0, 0};
            // Turns the short way, which may leave 0..360: from 350 to a goal of 10 the end is
            // 370, and finish then stores 10.
            t.to = {o.localRotation + wrapDegrees(t.goal.x - o.localRotation), 0, 0};
            size = std::fabs(t.to.x - t.from.x);
            break;
        case TweenKind::RotateTurns:
            t.from = {o.localRotation, 0, 0};
            t.to = {o.localRotation + t.goal.x, 0, 0};
            size = std::fabs(t.goal.x);
            break;
        case TweenKind::ShakeRotation:
            t.from = {o.localRotation, 0, 0};
            // Four amplitudes is the path of one full swing without fading: out, back, out to the
            // other side and back.
            size = std::fabs(t.goal.x) * 4;
            break;
        case TweenKind::ColorTo:
        case TweenKind::AlphaTo: {
            Color c;
            if (!readColor(o, c)) {
                log::debug("colour tween on ", o.path(), " has no image or text");
                // The tween still runs its time and its completion, but writeColor finds nothing
                // to write to.
                c = Color::white();
            }
            t.colorFrom = c;
            if (t.kind == TweenKind::AlphaTo) {
                t.colorGoal = c;
                t.colorGoal.a = t.goal.x;
            }
            // The sum of the channel changes, so fading alpha from 1 to 0 has size 1 and at speed
            // 2 takes half a second.
            size = std::fabs(t.colorGoal.a - c.a) + std::fabs(t.colorGoal.r - c.r) +
                   std::fabs(t.colorGoal.g - c.g) + std::fabs(t.colorGoal.b - c.b);
            break;
        }
        case TweenKind::FillTo: {
            auto* img = o.get<Image>();
            t.from = {img ? img->fill() : 1.0f, 0, 0};
            t.to = t.goal;
            size = std::fabs(t.to.x - t.from.x);
            break;
        }
        case TweenKind::Value:
            t.to = t.goal;
            size = std::fabs(t.to.x - t.from.x);
            break;
    }
    // A speed overrides the given duration: 300 units at 600 per second take 0.5 seconds. If there
    // is nothing to cover, the duration is 0 and the tween completes in this same tick.
    if (t.speed > 0) t.duration = size / t.speed;
}

void TweenSystem::apply(Active& t, float e) {
    Object& o = *t.target;
    switch (t.kind) {
        case TweenKind::MoveTo:
            o.setPosition(lerp(t.from, t.to, e));
            break;
        case TweenKind::MoveToObject:
            // Read again on each step to follow a moving destination. When it disappears, the
            // tween goes on to the last position seen.
            if (t.destination) t.to = t.destination->position();
            o.setPosition(lerp(t.from, t.to, e));
            break;
        case TweenKind::MoveLocal:
            o.localPosition = lerp(t.from, t.to, e);
            break;
        case TweenKind::MoveBy:
            // Adds just the part gained since the last step: going from 0.2 to 0.3 adds a tenth of
            // the offset. The increments sum to the whole offset because the eased value ends at
            // 1.
            o.setPosition(o.position() + t.to * (e - t.lastEased));
            break;
        case TweenKind::MoveLocalX:
            o.localPosition.x = lerp(t.from.x, t.to.x, e);
            break;
        case TweenKind::MoveLocalY:
            o.localPosition.y = lerp(t.from.x, t.to.x, e);
            break;
        case TweenKind::ScaleTo:
        case TweenKind::ScaleFrom:
            o.localScale = lerp(t.from, t.to, e);
            break;
        case TweenKind::RotateTo:
        case TweenKind::RotateTurns:
            o.localRotation = lerp(t.from.x, t.to.x, e);
            break;
        case TweenKind::ShakeRotation: {
            // A few swings a second whose size fades out along the curve; it ends where it started.
            const float p = t.duration > 0 ? static_cast<float>((t.elapsed - t.delay) / t.duration) : 1.0f;
            // A whole number of swings makes the sine return to zero at the end. A duration of 0.5
            // gives 4 swings, and very short shakes still get one.
            const float swings = std::max(1.0f, std::round(t.duration * 8));
            o.localRotation =
                t.from.x + t.goal.x * (1 - e) * std::sin(2 * kPi * swings * std::clamp(p, 0.0f, 1.0f));
            break;
        }
        case TweenKind::ColorTo:
        case TweenKind::AlphaTo:
            writeColor(o, lerp(t.colorFrom, t.colorGoal, e));
            break;
        case TweenKind::FillTo:
            if (auto* img = o.get<Image>()) img->setFill(lerp(t.from.x, t.to.x, e));
            break;
        case TweenKind::Value:
            if (t.step) {
                const float v = lerp(t.from.x, t.to.x, e);
                // Cleared only when the callback returns normally. If it stays set, the tween is
                // ended together with its followers, and tick then skips finish.
                bool failed = true;
                world_.guard(&o, "tween step", [&] {
                    t.step(v);
                    failed = false;
                });
                if (failed) end(t);
            }
            break;
    }
    t.lastEased = e;
}

void TweenSystem::finish(Active& t) {
    // Exact end values, whatever the curve did on the way.
    Object& o = *t.target;
    switch (t.kind) {
        case TweenKind::MoveLocal:
            o.localPosition = t.to;
            break;
        case TweenKind::MoveLocalX:
            o.localPosition.x = t.to.x;
            break;
        case TweenKind::MoveLocalY:
            o.localPosition.y = t.to.x;
            break;
        case TweenKind::ScaleTo:
        case TweenKind::ScaleFrom:
            o.localScale = t.to;
            break;
        case TweenKind::RotateTo:
            // Stores the angle as it was asked for, since the interpolated end may be a full turn
            // away from it.
            o.localRotation = t.goal.x;
            break;
        case TweenKind::RotateTurns:
        case TweenKind::ShakeRotation:
            o.localRotation = t.kind == TweenKind::RotateTurns ? t.to.x : t.from.x;
            break;
        // MoveBy has no fixed end point, because other moves may have added to the position. The
        // world moves already got their last interpolation at eased value 1.
        default:
            break;
    }
    // Set before the completion runs, so inside the callback this tween no longer counts as
    // running and isn't ended again by a cancel.
    t.done = true;
    for (TweenId id : t.next) {
        if (Active* n = find(id)) {
            n->waitingOn = 0;
            // Followers get the current frame as their birth, so they take their first step in the
            // next one even if they come later in this tick's list.
            n->bornFrame = world_.time().frameCount;
        }
    }
    if (t.complete) {
        auto fn = std::move(t.complete);
        world_.guard(&o, "tween completion", fn);
    }
}

void TweenSystem::tick(World& world) {
    const Time& time = world.time();
    const std::size_t n = tweens_.size();  // tweens started by callbacks wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // The list holds pointers, so this reference stays valid when a callback starts a tween
        // and the list grows.
        Active& t = *tweens_[i];
        if (t.done || t.waitingOn != 0 || t.bornFrame == time.frameCount) continue;
        if (!t.target) {
            // The target is gone: the tween and what follows it end quietly.
            end(t);
            continue;
        }
        t.elapsed += t.real ? time.unscaledDeltaTime : time.deltaTime;
        if (!t.begun) {
            // The small tolerance absorbs rounding in the summed frame times, which could
            // otherwise hold the tween back one more frame.
            if (t.elapsed + 1e-6 < t.delay) continue;
            begin(t);
        }
        // Time beyond the delay counts for the movement. With a delay of 0.10 and frames of 0.04,
        // the tween begins at 0.12 and is 0.02 seconds in.
        const double run = t.elapsed - t.delay;
        // Must come after begin, which may have worked out the duration from a speed. A duration
        // of 0 is caught here, before the division.
        const bool over = t.duration <= 0 || run + 1e-5 >= t.duration;
        const float p = over ? 1.0f : static_cast<float>(run / t.duration);
        apply(t, ease(t.curve, p));
        // A step callback may have cancelled this tween, and then it must not complete.
        if (!t.done && over) finish(t);
    }
    recycleDone();
}

void TweenSystem::prepare(int count) {
    // Counts what exists, running or spare, so repeated calls don't pile up: prepare(10) with 3
    // running and 2 spare makes 5 more. A smaller count changes nothing.
    const std::size_t have = tweens_.size() + spare_.size();
    const std::size_t total = std::max(have, static_cast<std::size_t>(std::max(count, 0)));
    // Every tween may run at once, and every one goes to the spares when they end.
    tweens_.reserve(total);
    spare_.reserve(total);
    for (std::size_t i = have; i < total; ++i) {
        auto t = std::make_unique<Active>();
        t->next.reserve(2);
        spare_.push_back(std::move(t));
    }
}

void TweenSystem::recycleDone() {
    // Live tweens slide down over the gaps in their old order, which keeps the newest at the back
    // where find looks first.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->done) {
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
            continue;
        }
        Active& t = *tweens_[i];
        // What the callbacks hold goes now, as it went when a finished tween was deleted.
        t.complete = nullptr;
        t.step = nullptr;
        t.target.reset();
        t.destination.reset();
        spare_.push_back(std::move(tweens_[i]));
    }
    // What lies past kept are emptied pointers, whose records have moved down or to the spares.
    tweens_.resize(kept);
}

}  // namespace engine
