// Turns a loaded layout into engine objects under a parent, then adds the components through a registry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/scene.h"
#include "game/layout/component_registry.h"
#include "game/layout/layout.h"

namespace game::layout {

struct BuildStats {
    engine::Object* root = nullptr;
    int objects = 0;
    int components = 0;  // made by a factory
    int skipped = 0;     // unknown type names
    int failed = 0;      // factories that threw
};

// All objects first, then every component in tree order, so a factory may look up any object of the
// layout; the objects' own handlers run after the whole tree stands. A factory that throws is logged
// and ends only itself.
BuildStats buildLayout(const Layout& layout, engine::Object& parent, const ComponentRegistry& registry);

// Loads and builds; a layout that does not load is logged with its file and position and builds nothing.
BuildStats buildLayoutFile(const LayoutLoader& loader, std::string_view name, engine::Object& parent,
                           const ComponentRegistry& registry = componentRegistry());

// A scene builder for the scene registry: the file is read on the first build and kept (a failed read
// is tried again on the next load). The registry must outlive the scene registration.
[[nodiscard]] engine::SceneBuilder layoutScene(std::string name,
                                               const ComponentRegistry& registry = componentRegistry(),
                                               LayoutLoader loader = LayoutLoader());
// The same for a layout given as text (its includes still come from the loader's folder); `name` stands
// for it in log lines.
[[nodiscard]] engine::SceneBuilder layoutSceneFromText(
    std::string name, std::string text, const ComponentRegistry& registry = componentRegistry(),
    LayoutLoader loader = LayoutLoader());

}  // namespace game::layout
