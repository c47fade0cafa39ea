// The world runs the game's frame: input, starts, frame updates, delayed calls, routines, systems
// (tweens), then end-of-frame destruction and scene changes. One thread, no globals.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/arena.h"
#include "engine/component.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

// Per-frame services outside the core, such as tweens; told when an object is despawned.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void tick(World& world) = 0;
    virtual void forget(Object& /*subtree*/) {}
};

class TweenSystem;
class Audio;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] Time& time() noexcept { return time_; }
    [[nodiscard]] const Time& time() const noexcept { return time_; }
    [[nodiscard]] Random& random() noexcept { return random_; }
    [[nodiscard]] Input& input() noexcept { return input_; }
    [[nodiscard]] const Input& input() const noexcept { return input_; }
    [[nodiscard]] Pool& pool() noexcept { return pool_; }
    // Storage of the world's objects and components.
    [[nodiscard]] Arena& arena() noexcept { return arena_; }
    [[nodiscard]] SceneRegistry& scenes() noexcept { return scenes_; }
    [[nodiscard]] Device& device() const noexcept { return *device_; }
    void setDevice(std::unique_ptr<Device> device) { device_ = std::move(device); }
    // Tweens and audio: systems the world owns and ticks.
    [[nodiscard]] TweenSystem& tweens() noexcept { return *tweens_; }
    [[nodiscard]] Audio& audio() noexcept { return *audio_; }

    // Scenes. loadScene takes effect at the end of the frame.
    bool loadScene(int number);
    bool loadScene(std::string_view name);
    void reloadScene();
    std::shared_ptr<AsyncLoad> loadSceneAsync(int number);
    // Loads at once, outside a frame (boot, tools, tests).
    bool loadSceneNow(int number);
    [[nodiscard]] int activeSceneNumber() const noexcept { return activeNumber_; }
    [[nodiscard]] const std::string& activeSceneName() const noexcept { return activeName_; }
    // A scene change asked for or an asynchronous load still in flight.
    [[nodiscard]] bool loading() const noexcept { return pendingScene_ >= 0 || !asyncLoads_.empty(); }
    [[nodiscard]] Object& sceneRoot() noexcept { return *sceneRoot_; }
    [[nodiscard]] Object& persistentRoot() noexcept { return *persistentRoot_; }
    // Moves a root object out of the scene so it survives scene loads.
    void keepAcrossScenes(Object& object);

    // Creates an object under parent (the scene root by default); during play its callbacks run at once.
    Object& create(std::string name, Object* parent = nullptr);
    // Builds a subtree with callbacks held, then runs created handlers for all, then show handlers.
    Object& instantiate(std::string name, Object* parent, const std::function<void(Object&)>& build,
                        bool active = true);

    // Finding. Paths start at a root object of the scene or of the surviving objects.
    [[nodiscard]] Object* find(std::string_view path) const;
    // First object of that name shown in hierarchy, in draw order.
    [[nodiscard]] Object* findShown(std::string_view name) const;
    template <class T>
    [[nodiscard]] T* findObjectOfType(bool includeHidden = false) const {
        if (auto* t = sceneRoot_->getInChildren<T>(includeHidden)) return t;
        return persistentRoot_->getInChildren<T>(includeHidden);
    }
    template <class T>
    [[nodiscard]] std::vector<T*> findObjectsOfType(bool includeHidden = false) const {
        std::vector<T*> out;
        sceneRoot_->collectInChildren(out, includeHidden);
        persistentRoot_->collectInChildren(out, includeHidden);
        return out;
    }
    // Visits every object in draw order; the visitor returns false to skip a subtree.
    void visit(const std::function<bool(Object&, int depth)>& visitor) const;

    // One frame of unscaled length dt.
    void step(float unscaledDt);
    // True while a step runs (a frame's components, calls, routines and systems).
    [[nodiscard]] bool inFrame() const noexcept { return inFrame_; }
    // Whole frames at a fixed step until `seconds` of real time have passed.
    void advance(double seconds, float fixedDt = kFixedStep);
    void frames(int count, float fixedDt = kFixedStep);
    static constexpr float kFixedStep = 1.0f / 60.0f;

    void addSystem(FrameSystem& system);
    void removeSystem(FrameSystem& system);

    // Runs f; an exception is logged with the object's path and the callback kind, and stays there.
    template <class F>
    void guard(const Object* object, const char* kind, F&& f) noexcept {
        try {
            f();
        } catch (const std::exception& e) {
            reportFailure(object, kind, e.what());
        } catch (...) {
            reportFailure(object, kind, "unknown exception");
        }
    }
    [[nodiscard]] int failureCount() const noexcept { return failures_; }

    // Used by Object, Component and Pool.
    void scheduleDestroy(Object& object);
    void refreshShown(Component& component, bool objectShown);
    void componentAttached(Component& component);
    void addCall(Component& owner, std::string name, float delay, float period, bool repeat,
                 Callback<void()> fn);
    void cancelCalls(const Component& owner, std::string_view name, bool all);
    [[nodiscard]] bool hasCall(const Component& owner, std::string_view name, bool any) const;
    RoutineHandle startRoutine(Component& owner, Routine routine);
    std::shared_ptr<RoutineState> startRoutineState(Component& owner, Routine::Handle handle);
    void stopRoutine(const std::shared_ptr<RoutineState>& state);
    void stopRoutines(const Component& owner);
    void forgetSubtree(Object& object);
    // The order of the tree or a culled mark changed: frame steps follow it from the next frame on.
    void treeOrderChanged() noexcept { frameListStale_ = true; }
    void unlistFrame(Component& component) noexcept;
    // Every frame step of the subtree leaves the list.
    void unlistSubtree(Object& object) noexcept;
    // A culled subtree shows again: its steps join the list in tree order, without walking the rest.
    void cameIntoView(Object& object) noexcept;
    [[nodiscard]] bool holding() const noexcept { return holdDepth_ > 0; }

  private:
    struct TimedCall {
        Component* owner;
        std::shared_ptr<const LifeToken> life;
        std::string name;
        double due;
        float period;
        bool repeat;
        bool cancelled = false;
        Callback<void()> fn;
    };

    void reportFailure(const Object* object, const char* kind, const char* what) noexcept;
    void activateTree(Object& root);
    void createPass(Object& object);
    void startPass(Object& object);
    // Frame steps run from a flat list in tree order, rebuilt only when the tree or what is shown
    // changes, so a frame does not walk every object.
    void runFrameSteps();
    void rebuildFrameList();
    // Rebuilds a stale list, or lists what came into view.
    void refreshFrameList();
    void listCameIntoView();
    void collectFrameSteps(Object& object);
    // Steps of a subtree not listed yet, into the scratch list.
    void collectUnlisted(Object& object);
    // Pre-order of two objects under the same root; false with ok cleared when that cannot be told.
    [[nodiscard]] bool treeBefore(const Object& a, const Object& b, bool& ok) const noexcept;
    [[nodiscard]] bool ranThisFrame(std::size_t slot) const noexcept;
    // A component's own stamp stands while it is out of the list, the list's bit while it is in.
    void stampsToComponents() noexcept;
    void stampsFromComponents();
    void runCalls();
    void runRoutines();
    void dropFinishedRoutines();
    void resume(const std::shared_ptr<RoutineState>& state);
    void finishRoutine(RoutineState& state);
    void endRoutineFrame(RoutineState& state) noexcept;
    void endOfFrame();
    void destroyNow(Object& object);
    void hideAndDestroyTree(Object& object);
    void advanceAsyncLoads();
    bool buildScene(int number);

    // First, so it outlives every object and component.
    Arena arena_;
    Time time_;
    Random random_;
    Input input_{*this};
    Pool pool_{*this};
    SceneRegistry scenes_;
    std::unique_ptr<Device> device_;
    // One step: the component and its object, read ahead of their turn.
    struct FrameStep {
        Component* component = nullptr;
        Object* object = nullptr;
    };
    // Before the roots: components leave it as they are destroyed.
    std::vector<FrameStep> frameList_;
    // A bit per step that ran this frame, so the frame writes nothing into the list or the components.
    std::vector<std::uint64_t> frameRan_;
    std::size_t frameHoles_ = 0;
    // Came into view since the list was made; past kMaxCameIntoView the list is made anew.
    static constexpr std::size_t kMaxCameIntoView = 64;
    std::vector<Ref<Object>> cameIntoView_;
    std::vector<FrameStep> frameScratch_;
    bool frameListStale_ = true;
    std::unique_ptr<Object> sceneRoot_;
    std::unique_ptr<Object> persistentRoot_;
    int activeNumber_ = -1;
    std::string activeName_;
    int pendingScene_ = -1;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Object>> destroyBatch_;
    std::vector<TimedCall> calls_;
    // No call is due before this; the list is read again from then.
    double nextCallDue_ = 0;
    // Cancelled or ended calls wait to leave the list.
    bool sweepCalls_ = false;
    std::vector<std::size_t> dueCalls_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<FrameSystem*> systems_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<Audio> audio_;
    int holdDepth_ = 0;
    int pendingStarts_ = 0;
    int failures_ = 0;
    bool inFrame_ = false;
    int routineRuns_ = 0;
};

}  // namespace engine
