// The shared face of the tutorial overlays: each class's static flag, step and instance, and the step
// requests and finishes that the level code, the level screen and the map make. What a step shows
// is the overlay's own step table (runStep in a subclass); a step it does not know only records.
#pragma once

#include <string_view>
#include <vector>

#include "engine/world.h"
#include "game/level/hud/goal_popup.h"
#include "game/level/level_flags.h"

namespace game {

class TutorialOverlay : public LevelTutorial {
  public:
    // Records the step, then carries it out.
    void SetStep(int step) override;
    // Clears the class's flag, hides the overlay and stores key = 1.
    void FinishTutorial(std::string_view key);
    // True while the store has no key (a lesson starts only then).
    [[nodiscard]] static bool keyMissing(std::string_view key);

  protected:
    [[nodiscard]] virtual int& stepSlot() = 0;
    [[nodiscard]] virtual bool& flagSlot() = 0;
    // The step table; unknown steps do nothing.
    virtual void runStep(int /*step*/) {}
};

// Restaurant 1's lessons and tips. Its flag and step are the level's shared ones.
class TutorialController : public TutorialOverlay {
  public:
    static inline engine::Ref<TutorialController> instance;
    static inline int& CurrentStep = LevelFlags::data().tutorialStep;
    static inline bool& isTutorial = LevelFlags::data().tutorialRunning;

    void FinishTutorialDay1() { FinishTutorial("TutorialDay1"); }
    [[nodiscard]] static bool TutorialNotFinished(std::string_view key) { return keyMissing(key); }

    void onShow() override { instance = engine::Ref<TutorialController>(this); }
    [[nodiscard]] const char* typeName() const override { return "TutorialController"; }

  protected:
    int& stepSlot() override { return CurrentStep; }
    bool& flagSlot() override { return isTutorial; }
};

namespace detail {
template <int Restaurant>
struct TutorialResFlag {
    static inline bool value = false;
    static bool& get() noexcept { return value; }
};
// Restaurant 2's flag is the level's shared one.
template <>
struct TutorialResFlag<2> {
    static bool& get() noexcept { return LevelFlags::data().tutorialRes2Running; }
};
}  // namespace detail

// One lesson overlay per restaurant 2 to 7, each class with statics of its own.
template <int Restaurant>
class TutorialRes : public TutorialOverlay {
    static_assert(Restaurant >= 2 && Restaurant <= 7);

  public:
    static inline engine::Ref<TutorialRes> instance;
    static inline int CurrentStep = 0;
    static inline bool& isTutorial = detail::TutorialResFlag<Restaurant>::get();

    [[nodiscard]] static bool HasTutorial(std::string_view key) { return keyMissing(key); }

    void onShow() override { instance = engine::Ref<TutorialRes>(this); }
    [[nodiscard]] const char* typeName() const override { return kNames[Restaurant - 2]; }

  protected:
    int& stepSlot() override { return CurrentStep; }
    bool& flagSlot() override { return isTutorial; }

  private:
    static constexpr const char* kNames[] = {"TutorialRes2", "TutorialRes3", "TutorialRes4",
                                             "TutorialRes5", "TutorialRes6", "TutorialRes7"};
};

using TutorialRes2 = TutorialRes<2>;
using TutorialRes3 = TutorialRes<3>;
using TutorialRes4 = TutorialRes<4>;
using TutorialRes5 = TutorialRes<5>;
using TutorialRes6 = TutorialRes<6>;
using TutorialRes7 = TutorialRes<7>;

// Restaurant 3's slides; no flag, no step.
class TutorialR3New : public engine::Component {
  public:
    static inline engine::Ref<TutorialR3New> instance;
    virtual void TutorialChocolate() {}
    virtual void TutorialVanilla() {}
    void onShow() override { instance = engine::Ref<TutorialR3New>(this); }
    [[nodiscard]] const char* typeName() const override { return "TutorialR3New"; }
};

// The map tutorial: a requested step also marks a map step as running.
class TutorialMap : public TutorialOverlay {
  public:
    static inline engine::Ref<TutorialMap> instance;
    static inline int currentStep = 0;
    static inline bool isTutorialMap = false;
    // The slides by step; a level tap hides the slide of steps 1 and 2.
    std::vector<engine::Ref<engine::Object>> Tutorial;

    void SetStep(int step) override;
    // Stores the key and clears the flag; the overlay stays.
    void FinishTutorialBoost(std::string_view key);

    void onCreate() override { instance = engine::Ref<TutorialMap>(this); }
    [[nodiscard]] const char* typeName() const override { return "TutorialMap"; }

  protected:
    int& stepSlot() override { return currentStep; }
    bool& flagSlot() override { return isTutorialMap; }
};

// The upgrade-screen tutorial; its step belongs to the overlay object.
class TutorialUpgrade : public TutorialOverlay {
  public:
    static inline engine::Ref<TutorialUpgrade> instance;
    static inline bool isTutorial = false;
    int currentStep = 0;

    // Stores "TutorialUpgrade" and clears the flag.
    void FinishTutorial();

    void onCreate() override { instance = engine::Ref<TutorialUpgrade>(this); }
    [[nodiscard]] const char* typeName() const override { return "TutorialUpgrade"; }

  protected:
    int& stepSlot() override { return currentStep; }
    bool& flagSlot() override { return isTutorial; }
};

// Every flag false and every step 0 (a new game, tests).
void resetTutorialFlags();

}  // namespace game
