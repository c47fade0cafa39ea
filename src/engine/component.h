// Components: behaviour attached to a screen object, called by the world on lifecycle, frame and pointer
// events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/arena.h"
#include "engine/callback.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class Object;
class World;

struct PointerEvent {
    int pointerId = 0;
    Vec2 screen;              // pixels, origin top left
    Vec2 position;            // scene units
    Vec2 delta;               // scene units since the last event of this pointer
    Object* press = nullptr;  // object that took the press
    Object* drag = nullptr;   // object being dragged, if any
};

// Which pointer events a component takes; events bubble to the nearest object that takes them.
enum PointerMask : unsigned {
    kPointerNone = 0,
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerBeginDrag = 1u << 3,
    kPointerDrag = 1u << 4,
    kPointerEndDrag = 1u << 5,
    kPointerDrop = 1u << 6,
    kPointerEnter = 1u << 7,
    kPointerExit = 1u << 8,
};

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Made in the world's arena (Object::add); a plain new takes a heap block that frees the same way.
    static void* operator new(std::size_t size) { return Arena::allocate(nullptr, size); }
    static void operator delete(void* block, std::size_t size) noexcept { Arena::release(block, size); }

    [[nodiscard]] Object& object() const noexcept { return *object_; }
    [[nodiscard]] World& world() const noexcept;
    [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const noexcept { return life_; }

    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, created and on an object shown in hierarchy.
    [[nodiscard]] bool isShown() const noexcept { return shown_; }

    // Lifecycle: created once; shown and hidden on every real change; started once before the first frame.
    virtual void onCreate() {}
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void onStart() {}
    // The default marks the component as having no frame step, and the world stops calling it.
    virtual void onFrame();
    virtual void onDestroy() {}

    [[nodiscard]] virtual unsigned pointerMask() const { return kPointerNone; }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onDrop(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}

    // A line for the scene tree listing (texts, states); empty for none.
    [[nodiscard]] virtual std::string describe() const { return {}; }
    [[nodiscard]] virtual const char* typeName() const { return "Component"; }

    // Delayed and repeating calls on scaled game time. They run while the object is hidden
    // and end with the component.
    void invoke(std::string name, float delay, Callback<void()> fn);
    void invokeRepeating(std::string name, float firstDelay, float period, Callback<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvokes();
    [[nodiscard]] bool isInvoking(std::string_view name) const;
    [[nodiscard]] bool isInvoking() const;

    // Routines run to their first wait at once; they stop when the object is hidden or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

  private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    std::shared_ptr<LifeToken> life_ = makeLifeToken();
    bool enabled_ = true;
    bool created_ = false;
    bool shown_ = false;
    bool started_ = false;
    bool frameless_ = false;
    int routineCount_ = 0;
    int frameSlot_ = -1;  // place in the world's list of frame steps, -1 for none
    // Frame of the last frame update, once per frame even if moved in the tree; while listed, the world's
    // list keeps it.
    std::uint64_t frameStamp_ = 0;
};

}  // namespace engine
