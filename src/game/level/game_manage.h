// The level controller: starts a level when its scene shows, spawns customers into the four counter
// slots, runs the level clock and combo, decides win and loss by the finish type, and sells the
// continue offer. A scene builder fills its scene settings and objects.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/level_hooks.h"
#include "game/level/restaurant_core.h"
#include "game/level/station_report.h"
#include "game/state/keys.h"

namespace game {

// One kitchen state table: "Bugger0", "Meat1", ... to an int; 0 is empty or free.
using StateTable = std::map<std::string, int, std::less<>>;

class GameManage : public engine::Component {
  public:
    GameManage() = default;

    // Shared statics; they outlive the scene. instance reads empty once its scene is gone.
    static inline engine::Ref<GameManage> instance;
    static inline int totalCustomersThatLeft = 0;
    static inline int coutCombo = 0;
    static inline float coutTimeCombo = 0;
    static void resetStatics() noexcept;

    // Names of the delayed calls.
    static constexpr std::string_view kSpawnCall = "InitChar";
    // Bought time runs a second chain of spawn steps beside the first, under the same limits.
    static constexpr std::string_view kSecondSpawnCall = "InitCharBoughtTime";
    static constexpr std::string_view kCountdownCall = "CountDownTimer";

    // ---- Scene settings ----
    int Restaurant_NR = 1;
    bool christmasEvent = false, easterEvent = false, halloweenEvent = false, thanksgivingEvent = false,
         springEvent = false, infinityMode = false;
    bool myConditionDelay = false;
    int startCusSpawnDelay = 5;
    int boughtExtraMax = 3;

    // ---- Scene objects ----
    using ObjectRef = engine::Ref<engine::Object>;
    using ObjectList = std::vector<ObjectRef>;
    ObjectRef Item1, Item2, Item3, Item4, Item5, Item6, Item7, Item8, Item9, aragazSteak, aragazSausage;
    ObjectRef clock2, clock2_empty, clock2_full;
    ObjectList Round_Pan, Square_Pan, ListDish_Bugger, ListDish_Hotdog, Clock_Round, Clock_Square,
        pizzaPreOven, Fried, ClockCokeUp1, ClockCokeUp2, Meat, Sausage, Bugger, Hotdog, Coke1, Coke2, Coke3;
    ObjectRef ClockMachine, ClockCoke, Soda, RecycleBin, Background;
    // Counter slots (each carrying ListOrder), two entry points, the four coin piles, the closed sign.
    ObjectList ListOrders, Spawnpoints, coins;
    ObjectRef closed;
    // Pool template names: customers, and effects other code takes from the pool.
    std::vector<std::string> customers;
    std::string smokeCooking, smokeBurnt, combo, finishedBurgerDish, finishedHotdogDish, finishedSodaDish,
        finishedFriesDish, loadingPrefab;
    ObjectList boosterNoFire, boosterDoubleGains;
    ObjectRef reminderDish1, reminderDish2, backgroundMusic;
    engine::Ref<RestaurantCore> restaurantCore;
    engine::Ref<LevelTopBar> topBar;
    // Sounds, music, pictures and smoke; the do-nothing set when unset.
    LevelEffects* effects = nullptr;

    // ---- Run-time state of one level ----
    ObjectList currentSpawnedCustomer;
    StateTable SetState_ListDish_Bugger, SetState_ListDish_Hotdog, SetState_Round_Pan, SetPanPizzaID,
        SetState_Square_Pan, SetStatePizzaPreOven, StateMachine, List_Fried;
    int randy = 0;
    int spawnedCusNr = 0;
    int CountCus = 0;
    int idSpawnpoint = 0;
    int idListOrder = 0;
    bool _checkInitCus = false;
    bool _StateGame = false;
    bool soundTimerStarted = false;
    bool boughtMoreCus = false, boughtMoreTime = false;
    int boughtCus = 0, boughtTime = 0;
    int settime = 0;

    // A kitchen state value; a key the level start did not add logs and reads 0 (or is not written).
    [[nodiscard]] static int readState(const StateTable& table, std::string_view key);
    static bool writeState(StateTable& table, std::string_view key, int value);

    // ---- Lifecycle ----
    void onCreate() override;
    void onShow() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "GameManage"; }

    // ---- Level start and boosters ----
    void StartLevel();
    void DecreaseBoostersAtStart();
    void ManualActivateBoosterNoFire();
    void ManualActivateDoubleGains();
    void ManualActivateFastCook();
    void Tutorial38(int step);
    [[nodiscard]] Mode mode() const noexcept;
    // A station tells what it did; the level shows it.
    void report(const StationReport& report);
    // The kitchen in play (the mode's kitchen, else the restaurant number's) and the kitchen the scene's
    // stations are built for (the restaurant number's record), worked out once per level from the scene
    // settings: at the level start, or at the first question before it.
    [[nodiscard]] const KitchenRecord& kitchen() const noexcept { return *resolved().inPlay; }
    [[nodiscard]] const KitchenRecord& stationKitchen() const noexcept { return *resolved().stations; }
    // Works both out again: for a scene whose settings change after the controller exists (tests).
    void resolveKitchen() noexcept;
    [[nodiscard]] bool seasonalEvent() const noexcept {
        return christmasEvent || easterEvent || halloweenEvent || thanksgivingEvent || springEvent;
    }

    // ---- Spawning ----
    void InitChar();
    void SpawnNewChar(int index);
    void MyCharInit();
    [[nodiscard]] int GetCustomerGoToLocation() const;
    [[nodiscard]] bool CheckOutInitCustomer() const;
    void FinishType15();
    void UpdateTopNrCustomers();
    engine::Routine BeackupUglyFixFinish(float time);
    void AnotherCustomerLeft();
    void SpawnedCusNrChange(int value);
    void RemoveCustomer();
    void NextIndexOfCustomer();
    void NextIndexOfSpawnPoint();
    // A customer going back to the pool takes itself off the present list.
    void RemoveSpawnedCustomer(const engine::Object& customer);
    // The pending spawn step of the chain now running (the first one outside a step): a new schedule
    // replaces a waiting one of that chain.
    void ScheduleSpawn(float delay);
    void ScheduleSpawnOn(std::string_view chain, float delay);
    [[nodiscard]] bool slotHeld(int index) const;
    [[nodiscard]] bool anySlotFree() const;

    // ---- Clock, combo, win and loss ----
    void CountDownTimer();
    void CheckGameOver();
    void CheckTypeOfGameplay();
    [[nodiscard]] int GetCorrectGoal() const;
    [[nodiscard]] int measuredValue() const;
    [[nodiscard]] bool SomebodyAngry() const;
    [[nodiscard]] bool SomethingBurnt() const;
    [[nodiscard]] bool SomethingInTrash() const;
    void GameOver();
    void ShowWinPopup();
    void RemoveAllCoin();
    void UpdateComboBar();
    engine::Routine RecheckCombo(float timeT);
    void FoodJamShowExtraCustomersNr();
    void DishDashShowExtraDishNr();
    void WeekendLoveShowExtraHeartsNr();

    // ---- Continue offer ----
    void ShowBuyMoreCustomersPopup();
    void ShowBuyTime();
    engine::Routine DelayBuyCusTime(float time);
    void NeedCusbuy();
    void NeedTimeBuy();
    // The same for a price; 0 for the free continue a watched video pays.
    void continueWithCustomers(int price);
    void continueWithTime(int price);

    // ---- Pause and smoke ----
    void PauseGame();
    void backKey();
    void ActualFreezeEverything();
    void ActualUnFreezeEverything();

    // ---- Leaving a won level, pause and music ----
    // Pays the level's coins, marks the return and loads the map behind the loading overlay (through the
    // win screen when the scene has one); only once per level.
    void GameWin();
    // The loading overlay under parent at once; the scene loads timeAnimation seconds of game time later.
    void loadingDay(engine::Object& parent, float timeAnimation, int nextScene);
    engine::Routine LoadNewScene(float time, int idScene);
    void ResumeGame();
    void toggleMusic();
    // Kept for the scene's buttons; they change nothing in the game.
    bool hasRate = false;
    bool adsLoading = false;
    void QuitMission() {}
    void ShowRatePopUp() {}
    void showRateStand() {}
    void ShowRate() { hasRate = true; }
    void showRateCouter(int /*numberGameover*/) { adsLoading = false; }
    void showSbrOrAds(int /*indexGameOver*/) { adsLoading = true; }
    void ShowAdsLoading() { adsLoading = true; }

    // ---- Smoke and station pictures (see smoke.h, station_pictures.h) ----
    void ShowCookingSmoke(int typy, int i);
    void HideCookingSmoke(int typy, int i);
    void HideBurnSmoke(int typy, int i);
    void ShowHideSmokes(bool value);
    void HideShowAllCounters(bool value);
    void UpdateImages();
    void UpgradeCoke();
    void displayBG() {}
    void displayTypeBackground(int /*typeBG*/) {}

  private:
    struct ResolvedKitchen {
        const KitchenRecord* inPlay = nullptr;
        const KitchenRecord* stations = nullptr;
    };
    [[nodiscard]] ResolvedKitchen resolve() const noexcept;
    [[nodiscard]] const ResolvedKitchen& resolved() const noexcept {
        if (!kitchen_.inPlay) kitchen_ = resolve();
        return kitchen_;
    }
    mutable ResolvedKitchen kitchen_;
    [[nodiscard]] LevelEffects& fx() const noexcept { return effects ? *effects : LevelEffects::none(); }
    [[nodiscard]] bool counterClear() const;
    [[nodiscard]] bool failConditionHolds() const;
    void loseByFailCondition();
    void fixGapAtMinimum();
    void showCustomersToCome();
    void buildKitchenTables();
    bool leftWonLevel_ = false;
    // The stars key of the level in play, made at its start so the end of the level reads it in place.
    std::string starKey_;
    Mode starKeyMode_ = Mode::Main;
    int starKeyLevel_ = -1;
    // Room made before play for what the level's frames put under its objects (customers, flights, smoke,
    // star bursts, coin tips), so the first of each takes no heap.
    void prepareChildRoom();
    // The spawn chain whose step runs now, so its reschedules stay on it.
    std::string_view spawningChain_ = kSpawnCall;

    // The backup check waiting now; one is enough, later starts while it runs add nothing.
    engine::RoutineHandle backupCheck_;
};

}  // namespace game
