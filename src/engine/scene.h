// Scenes: builders registered by number and name; the active scene's objects live under its root.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;
class World;

using SceneBuilder = std::function<void(Object& root)>;

struct SceneInfo {
    int number = -1;
    std::string name;
    SceneBuilder build;
};

class SceneRegistry {
  public:
    void add(int number, std::string name, SceneBuilder build);
    // Takes a scene out, as a build without it would be; true when there was one.
    bool remove(int number) { return scenes_.erase(number) > 0; }
    [[nodiscard]] const SceneInfo* byNumber(int number) const;
    [[nodiscard]] const SceneInfo* byName(std::string_view name) const;
    [[nodiscard]] const std::map<int, SceneInfo>& all() const noexcept { return scenes_; }

  private:
    std::map<int, SceneInfo> scenes_;
};

// An asynchronous load: progress climbs over frames and holds at 0.9 until activation is allowed.
class AsyncLoad {
  public:
    explicit AsyncLoad(int sceneNumber) : sceneNumber_(sceneNumber) {}
    [[nodiscard]] float progress() const noexcept { return progress_; }
    [[nodiscard]] bool isDone() const noexcept { return done_; }
    [[nodiscard]] int sceneNumber() const noexcept { return sceneNumber_; }
    bool allowActivation = true;

  private:
    friend class World;
    int sceneNumber_;
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace engine
