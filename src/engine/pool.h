// Object pool: copies of registered templates, parked hidden when despawned and reused on the next spawn.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Component;
class Object;
class World;

class Pool {
  public:
    using Builder = std::function<void(Object&)>;

    explicit Pool(World& world) : world_(world) {}

    void registerTemplate(std::string name, Builder build);
    [[nodiscard]] bool hasTemplate(std::string_view name) const;

    // The copy's show handlers run inside spawn, before the caller sets its fields.
    // Returns null for an unknown template.
    Object* spawn(std::string_view name, Object* parent, Vec3 worldPosition);
    Object* spawn(std::string_view name, Object* parent);
    // Hides and parks a copy; a second despawn is ignored; an object the pool did not make is destroyed.
    void despawn(Object& object);
    [[nodiscard]] bool isSpawned(const Object& object) const;
    [[nodiscard]] int parkedCount(std::string_view name) const;
    // Builds parked copies until the template has made `copies` in all, so that frames spawning at
    // most that many at once never build one. Copies are not shown until spawned.
    void prepare(std::string_view name, int copies);
    // Visits the parked copies of a template, to finish preparing them before play.
    template <class F>
    void forEachParked(std::string_view name, F&& visit) {
        if (Template* t = findTemplate(name))
            for (const auto& r : t->parked)
                if (Object* o = r.get()) visit(*o);
    }

  private:
    struct Template {
        std::string name;
        Builder build;
        std::vector<Ref<Object>> parked;
        int made = 0;
    };
    Object& build(std::size_t index, std::string_view name);
    Template* findTemplate(std::string_view name);
    const Template* findTemplate(std::string_view name) const;
    Object& parkingRoot();

    World& world_;
    std::vector<Template> templates_;
    Ref<Object> parking_;
    std::vector<Component*> scratch_;
};

}  // namespace engine
