// The shared face of the tutorial overlays: each class's static flag, step and instance, and the step
// requests and finishes that the level code, the level screen and the map make. What a step shows
// is the overlay's own step table (runStep in a subclass); a step it does not know only records.
#pragma once

#include <string_view>
#include <vector>

#include "engine/world.h"
#include "game/level/hud/goal_popup.h"
#include "game/level/level_flags.h"

namespace platform {
class Store;
}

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

// One slide's working parts: its text, its hand and the station copy it primes.
struct Tuty {
    engine::Ref<engine::Object> txt, hand, dish;
};

// Restaurant 1's lessons and tips. Its flag and step are the level's shared ones.
class TutorialController : public TutorialOverlay {
  public:
    static inline engine::Ref<TutorialController> instance;
    static inline int& CurrentStep = LevelFlags::data().tutorialStep;
    static inline bool& isTutorial = LevelFlags::data().tutorialRunning;
    static constexpr int kSteps = 26;
    // Steps from here on are one-time tips; those before are the lessons of levels 1 and 2.
    static constexpr int kFirstTip = 14;

    // ---- Scene values ----
    std::vector<engine::Ref<engine::Object>> Tutorial;  // slides by step
    std::vector<Tuty> tuty = std::vector<Tuty>(13);
    engine::Ref<engine::Object> handB5, starAnim;
    // Taken from the level controller at start.
    engine::Ref<engine::Object> btnPanT1, btnDish1, Coke;

    void SetStep(int step) override;
    void FinishTutorialDay1() { FinishTutorial("TutorialDay1"); }
    [[nodiscard]] static bool TutorialNotFinished(std::string_view key) { return keyMissing(key); }
    // Shows slide number, then hides every other slide.
    void ActiveTutorial(int number);
    // A coin pile was collected: the coin slide moves on, however the pile was pressed.
    void CoinsCollected();
    // The step of the first lesson or tip this level plays, or -1; tips wait for the goal popup.
    [[nodiscard]] static int startStep(int level, bool& showNow);

    void onShow() override { instance = engine::Ref<TutorialController>(this); }
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "TutorialController"; }

  protected:
    int& stepSlot() override { return CurrentStep; }
    bool& flagSlot() override { return isTutorial; }
    void runStep(int step) override;

  private:
    void pulse(engine::Object& plate);
    void showLessonPatty(bool shown);
    // A tip plays, not a lesson: the stations' lesson requests must not start a lesson already done.
    bool tipOnly_ = false;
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
// What every lesson overlay of restaurants 2 to 7 does, read from its kitchen's record.
struct LessonSlides {
    std::vector<engine::Ref<engine::Object>> slides;
    TutorialOverlay* owner = nullptr;
    void start(TutorialOverlay& overlay, int restaurant, bool& flag);
    void show(int number);
    void hideHint(int restaurant, std::string_view key, const engine::Ref<engine::Object>& special1,
                  const engine::Ref<engine::Object>& special2);
    void step(int restaurant, int step, const engine::Ref<engine::Object>& special1,
              const engine::Ref<engine::Object>& special2);
};
}  // namespace detail

// One lesson overlay per restaurant 2 to 7, each class with statics of its own.
template <int Restaurant>
class TutorialRes : public TutorialOverlay {
    static_assert(Restaurant >= 2 && Restaurant <= 7);

  public:
    static constexpr int kRestaurant = Restaurant;
    static inline engine::Ref<TutorialRes> instance;
    static inline int CurrentStep = 0;
    static inline bool& isTutorial = detail::TutorialResFlag<Restaurant>::get();

    [[nodiscard]] static bool HasTutorial(std::string_view key) { return keyMissing(key); }

    void onShow() override { instance = engine::Ref<TutorialRes>(this); }
    void onStart() override { lessons_.start(*this, Restaurant, isTutorial); }
    [[nodiscard]] const char* typeName() const override { return kNames[Restaurant - 2]; }

    // ---- Scene values ----
    std::vector<engine::Ref<engine::Object>>& Tutorial = lessons_.slides;
    engine::Ref<engine::Object> btnPanT1, btnPanV1, btnDish1, btnDish2, special1, special2, starAnim;
    void ActiveTutorial(int number) { lessons_.show(number); }
    // A serve ends the day's lesson: that day's hint goes with the overlay.
    void FinishLesson(std::string_view key) {
        lessons_.hideHint(Restaurant, key, special1, special2);
        FinishTutorial(key);
    }

  protected:
    int& stepSlot() override { return CurrentStep; }
    bool& flagSlot() override { return isTutorial; }
    void runStep(int step) override { lessons_.step(Restaurant, step, special1, special2); }

  private:
    detail::LessonSlides lessons_;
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
    std::vector<engine::Ref<engine::Object>> slides;
    // Slide buttons and the kitchen's two requests.
    void TutorialDough();
    virtual void TutorialChocolate();
    void FinishTutorial3Part1();
    void TutorialDough2();
    virtual void TutorialVanilla();
    void FinishTutorial3Part2();
    void onShow() override { instance = engine::Ref<TutorialR3New>(this); }
    void onStart() override;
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
    // Shows slide number, then hides every other slide.
    void ActiveStep(int number);
    // Slide buttons: the level screen's upgrade and Play, and a booster (1 no-burn, 2 double coins,
    // 3 fast cooking).
    void ScreenUpgrade();
    void ClickPlay();
    void TutorialBoost(int typeBoost);

    void onCreate() override { instance = engine::Ref<TutorialMap>(this); }
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "TutorialMap"; }

  protected:
    int& stepSlot() override { return currentStep; }
    bool& flagSlot() override { return isTutorialMap; }
    void runStep(int step) override;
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

// Stores every restaurant lesson's and tip's key as done: a returning player, as the automated player
// plays. The second form writes to a store that is not bound yet.
void markLessonsDone();
void markLessonsDone(platform::Store& store);

// Every flag false and every step 0 (a new game, tests).
void resetTutorialFlags();

// The restaurant lessons' and tips' flags and steps back to idle. Every level scene does this as it is
// built, before its own tutorial decides, so a lesson left through pause or a restore cannot hold a
// later level still.
void clearLevelTutorialFlags();

}  // namespace game
