// Scene registry.
#include "engine/scene.h"

#include "engine/log.h"

namespace engine {

// Keeps scene builders in a map by number; both lookups return pointers into it, or null when
// nothing matches.
void SceneRegistry::add(int number, std::string name, SceneBuilder build) {
    if (scenes_.count(number)) log::warn("scene ", number, " registered twice; the later one wins");
    scenes_[number] = SceneInfo{number, std::move(name), std::move(build)};
}

const SceneInfo* SceneRegistry::byNumber(int number) const {
    auto it = scenes_.find(number);
    return it == scenes_.end() ? nullptr : &it->second;
}

// Names may repeat; the map runs in number order, so the lowest number wins.
const SceneInfo* SceneRegistry::byName(std::string_view name) const {
    for (const auto& [n, info] : scenes_)
        if (info.name == name) return &info;
    return nullptr;
}

}  // namespace engine
