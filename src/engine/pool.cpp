// Object pool.
#include "engine/pool.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

// Hands out copies of registered templates and takes them back for reuse. A spawn takes a parked
// copy or has build make one; despawn stops the copy's work, moves it under an inactive root and
// lists it again. Each copy carries its template's index and a parked flag, so templates are
// replaced in place or appended, never removed, and an index stays good.
void Pool::registerTemplate(std::string name, Builder build) {
    if (Template* t = findTemplate(name)) {
        t->build = std::move(build);
        return;
    }
    templates_.push_back(Template{std::move(name), std::move(build), {}});
}

bool Pool::hasTemplate(std::string_view name) const {
    return findTemplate(name) != nullptr;
}

Pool::Template* Pool::findTemplate(std::string_view name) {
    for (auto& t : templates_)
        if (t.name == name) return &t;
    return nullptr;
}

const Pool::Template* Pool::findTemplate(std::string_view name) const {
    for (const auto& t : templates_)
        if (t.name == name) return &t;
    return nullptr;
}

// Made on first use and inactive, so copies under it stay hidden.
Object& Pool::parkingRoot() {
    if (!parking_) {
        Object& root = world_.create("<pool>", &world_.persistentRoot());
        root.setActive(false);
        parking_ = Ref<Object>(root);
    }
    return *parking_;
}

Object* Pool::spawn(std::string_view name, Object* parent) {
    return spawn(name, parent, parent ? parent->position() : Vec3{});
}

Object* Pool::spawn(std::string_view name, Object* parent, Vec3 worldPosition) {
    Template* t = findTemplate(name);
    if (!t) {
        log::error("pool has no template ", name);
        return nullptr;
    }
    Object* copy = nullptr;
    // The copy parked last is reused first. A reference that gives null is dropped and the next
    // one tried.
    while (!t->parked.empty() && !copy) {
        copy = t->parked.back().get();
        t->parked.pop_back();
    }
    // The builder may register templates and move the list, so t must not be used after this call.
    if (!copy) copy = &build(static_cast<std::size_t>(t - templates_.data()), name);
    copy->pooledParked = false;
    copy->setParent(parent ? parent : &world_.sceneRoot(), false);
    copy->setPosition(worldPosition);
    // Comes last, so show handlers find the copy already parented and placed.
    copy->setActive(true);
    return copy;
}

Object& Pool::build(std::size_t index, std::string_view name) {
    auto builder = templates_[index].build;  // builders may register templates and move the list
    Object& copy = world_.instantiate(std::string(name), &parkingRoot(), builder, false);
    copy.poolTemplate = static_cast<int>(index);
    Template& t = templates_[index];
    // Counts copies ever built and never goes down. With room for 2 and a third made, max(3, 4)
    // reserves 4.
    ++t.made;
    // Room for every copy made to park at once and for the despawn's list of this copy's components,
    // so despawns in play take nothing from the heap.
    if (t.parked.capacity() < static_cast<std::size_t>(t.made))
        t.parked.reserve(std::max(static_cast<std::size_t>(t.made), 2 * t.parked.capacity()));
    std::vector<Component*> comps = std::move(scratch_);
    comps.clear();
    copy.collectInChildren(comps, true);
    comps.clear();
    scratch_ = std::move(comps);
    return copy;
}

void Pool::prepare(std::string_view name, int copies) {
    const Template* t = findTemplate(name);
    if (!t) return;
    const auto index = static_cast<std::size_t>(t - templates_.data());
    // Copies in play count too: with 3 made and 5 wanted, two are built. The template is looked up
    // by index each time because build may move the list.
    while (templates_[index].made < copies) {
        Object& copy = build(index, name);
        copy.pooledParked = true;
        templates_[index].parked.emplace_back(&copy);
    }
}

void Pool::despawn(Object& object) {
    if (object.poolTemplate < 0 || object.poolTemplate >= static_cast<int>(templates_.size())) {
        object.destroy();
        return;
    }
    if (object.pooledParked) {
        log::debug("second despawn of ", object.name(), " ignored");
        return;
    }
    // Set before the calls below, so a despawn of this object from inside them is ignored.
    object.pooledParked = true;
    object.setActive(false);
    // The list keeps its room between despawns; one made inside these calls starts its own.
    std::vector<Component*> comps = std::move(scratch_);
    comps.clear();
    object.collectInChildren(comps, true);
    for (Component* c : comps) {
        c->cancelInvokes();
        c->stopAllRoutines();
    }
    comps.clear();
    scratch_ = std::move(comps);
    world_.forgetSubtree(object);
    object.setParent(&parkingRoot(), false);
    // Listed last, so a spawn made during the steps above cannot take a copy still being parked.
    templates_[object.poolTemplate].parked.emplace_back(&object);
}

bool Pool::isSpawned(const Object& object) const {
    return object.poolTemplate >= 0 && !object.pooledParked;
}

int Pool::parkedCount(std::string_view name) const {
    const Template* t = findTemplate(name);
    if (!t) return 0;
    int n = 0;
    // Null references stay listed until a spawn pops them, so they are not counted.
    for (const auto& r : t->parked) n += r ? 1 : 0;
    return n;
}

}  // namespace engine
