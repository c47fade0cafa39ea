// Input: pointer events routed to the topmost object that takes them, keys of this frame, touches,
// and the orthographic camera from screen pixels to scene units.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <set>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Object;
class World;
class Component;

enum class Key { Back, Space, R };
enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

// Design resolution centred on the scene origin, y up; the screen is letterboxed around it.
struct Camera {
    float designWidth = 1920;
    float designHeight = 1080;
    [[nodiscard]] float scale(int screenW, int screenH) const;
    [[nodiscard]] Vec2 screenToScene(Vec2 screen, int screenW, int screenH) const;
    [[nodiscard]] Vec2 sceneToScreen(Vec2 scene, int screenW, int screenH) const;
};

class Input {
  public:
    explicit Input(World& world) : world_(world) {}

    // Fed by the window or the driver; delivered at the start of the next frame.
    void pointerDown(Vec2 screen, int id = 0);
    void pointerMove(Vec2 screen, int id = 0);
    void pointerUp(Vec2 screen, int id = 0);
    void keyDown(Key key);

    // Queries for this frame.
    [[nodiscard]] bool keyPressed(Key key) const { return keys_.count(key) > 0; }
    [[nodiscard]] int touchCount() const noexcept;
    [[nodiscard]] TouchPhase firstTouchPhase() const noexcept { return firstPhase_; }
    [[nodiscard]] bool mouseButtonDown() const noexcept { return pressedThisFrame_; }
    [[nodiscard]] Vec2 pointerScreen() const noexcept { return lastScreen_; }

    [[nodiscard]] Camera& camera() noexcept { return camera_; }
    [[nodiscard]] Vec2 screenToScene(Vec2 screen) const;
    [[nodiscard]] Vec2 sceneToScreen(Vec2 scene) const;

    // Topmost shown object that takes pointer input at a scene point, skipping one subtree.
    [[nodiscard]] Object* raycast(Vec2 scenePoint, const Object* skip = nullptr) const;

    // Scene units a pressed pointer must move before a drag begins.
    float dragThreshold = 8;

    // Called by the world.
    void beginFrame();
    void endFrame();

  private:
    struct Pending {
        enum class Kind { Down, Move, Up } kind;
        Vec2 screen;
        int id;
    };
    struct Pointer {
        bool down = false;
        bool dragging = false;
        Vec2 pressScene;
        Vec2 lastScene;
        Ref<Object> press;        // hit object at press
        Ref<Object> downHandler;  // object that took the down event
        Ref<Object> clickHandler;
        Ref<Object> dragHandler;
        Ref<Object> hover;
    };
    void deliver(const Pending& p);
    Pointer& pointer(int id);

    World& world_;
    Camera camera_;
    std::deque<Pending> queue_;
    std::array<Pointer, 10> pointers_{};
    std::set<Key> keys_;
    std::set<Key> pendingKeys_;
    TouchPhase firstPhase_ = TouchPhase::None;
    bool pressedThisFrame_ = false;
    bool firstMovedThisFrame_ = false;
    Vec2 lastScreen_;
};

}  // namespace engine
