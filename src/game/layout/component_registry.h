// Components by type name for layouts: each area registers a factory that adds its component to an
// object and reads the component's parameters from the layout.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "game/layout/layout.h"

namespace game::layout {

// What a walk over built layouts collects: a reference that names nothing, a reference field the layout
// left out, a template name read from a parameter. Off (null) unless a walk turns it on.
struct ReferenceAudit {
    struct Entry {
        std::string file, object, type, key, value;
    };
    std::vector<Entry> unresolved;
    std::vector<Entry> absent;
    std::vector<Entry> templates;
    std::vector<Entry> unknownTypes;  // a component type nobody registered
};
void setReferenceAudit(ReferenceAudit* audit) noexcept;
[[nodiscard]] ReferenceAudit* referenceAudit() noexcept;

// "#rrggbb" or "#rrggbbaa" as a colour (opaque without the alpha); nothing for any other text.
[[nodiscard]] std::optional<engine::Color> hexColour(std::string_view text) noexcept;

// The parameters of one component in a layout, with typed reads. A value that does not read as the
// asked type logs the layout file, object and key and gives the default. Valid during the factory call only.
class Params {
  public:
    Params(const ParamMap& values, engine::Object& layoutRoot, std::string_view file, engine::Object& object,
           std::string_view type = {})
        : values_(values), root_(layoutRoot), file_(file), object_(object), type_(type) {}

    [[nodiscard]] bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    [[nodiscard]] std::string string(std::string_view key, std::string fallback = {}) const;
    [[nodiscard]] int integer(std::string_view key, int fallback = 0) const;
    [[nodiscard]] float number(std::string_view key, float fallback = 0) const;
    [[nodiscard]] bool flag(std::string_view key, bool fallback = false) const;
    // Every value under the key; empty when absent.
    [[nodiscard]] const std::vector<std::string>& list(std::string_view key) const;
    // [x, y] or [x, y, z] as two or three values (z 0 when left out); absent or broken (logged), the zero
    // vector.
    [[nodiscard]] engine::Vec3 vec3(std::string_view key) const;
    // "@Kitchen/PanMeat0": the object at that path below the layout root; "@." this object, "@./Full" below
    // it, "@.." its parent, "@../Cup1" below the parent (so shared sub-layouts need not know where they
    // are placed). Null (logged) when missing.
    [[nodiscard]] engine::Object* object(std::string_view key) const;
    // The named object, else the one at a conventional reference such as "@./Panel/Close" (null without a
    // log line when that is absent too), so shared parts need not name their own children.
    [[nodiscard]] engine::Object* objectOr(std::string_view key, std::string_view fallbackReference) const {
        if (has(key)) return object(key);
        engine::Object* o = resolve(root_, object_, fallbackReference);
        if (!o) noteAbsent(key, fallbackReference);
        return o;
    }
    // Every value of the key as an object reference, in order; missing ones are null (logged).
    [[nodiscard]] std::vector<engine::Object*> objects(std::string_view key) const;

    // Optional references: an absent key reads as empty without a log line.
    [[nodiscard]] engine::Ref<engine::Object> ref(std::string_view key) const {
        if (!has(key)) noteAbsent(key, {});
        return engine::Ref<engine::Object>(has(key) ? object(key) : nullptr);
    }
    [[nodiscard]] std::vector<engine::Ref<engine::Object>> refs(std::string_view key) const {
        std::vector<engine::Ref<engine::Object>> out;
        for (engine::Object* o : objects(key)) out.emplace_back(o);
        return out;
    }
    // A component on the referenced object; empty when the key, the object or the component is missing.
    template <class T>
    [[nodiscard]] engine::Ref<T> component(std::string_view key) const {
        if (!has(key)) noteAbsent(key, {});
        engine::Object* o = has(key) ? object(key) : nullptr;
        T* c = o ? o->get<T>() : nullptr;
        if (o && !c) noteUnresolved(key, "(the object lacks the component)");
        return engine::Ref<T>(c);
    }
    // A pool template's name: read as text, and noted for a walk that checks every name is registered.
    [[nodiscard]] std::string templateName(std::string_view key, std::string fallback = {}) const;
    // The index of the value among names (or the index written as a number); an unknown value logs and
    // gives the fallback, an absent key gives it quietly.
    template <class Names>
    [[nodiscard]] int choice(std::string_view key, const Names& names, int fallback) const {
        if (!has(key)) return fallback;
        const std::string v = string(key);
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (v == std::string_view(names[i]) || v == std::to_string(i)) return static_cast<int>(i);
        complain(key, v, "one of its names");
        return fallback;
    }

    [[nodiscard]] engine::Object& layoutRoot() const noexcept { return root_; }
    [[nodiscard]] std::string_view file() const noexcept { return file_; }

    // The object a reference names, or null; a value without the leading '@' names nothing.
    [[nodiscard]] static engine::Object* resolve(engine::Object& layoutRoot, engine::Object& self,
                                                 std::string_view reference);

  private:
    void complain(std::string_view key, std::string_view value, const char* expected) const;
    void noteAbsent(std::string_view key, std::string_view fallback) const;
    void noteUnresolved(std::string_view key, std::string_view value) const;

    const ParamMap& values_;
    engine::Object& root_;
    std::string_view file_;
    engine::Object& object_;
    std::string_view type_;
};

using ComponentFactory = std::function<void(engine::Object& object, const Params& params)>;

class ComponentRegistry {
  public:
    // A second registration of a name replaces the first.
    void registerComponent(std::string type, ComponentFactory factory);
    [[nodiscard]] bool has(std::string_view type) const;
    [[nodiscard]] const ComponentFactory* find(std::string_view type) const;
    [[nodiscard]] std::vector<std::string> types() const;

    // Unknown names are logged once per registry, then skipped quietly.
    [[nodiscard]] bool firstMiss(std::string_view type) const;

  private:
    std::map<std::string, ComponentFactory, std::less<>> factories_;
    mutable std::set<std::string, std::less<>> missed_;
};

// The engine's own components that a layout may name: "Button" (param interactable) and "Animator"
// (params default, clips as "Name:seconds", triggers that each enter the state of their name).
void registerEngineComponents(ComponentRegistry& registry);

// The game's registry, holding the engine's components and filled by each area at start-up; tests
// make their own.
[[nodiscard]] ComponentRegistry& componentRegistry();
void registerComponent(std::string type, ComponentFactory factory);

}  // namespace game::layout
