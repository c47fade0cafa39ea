// Booster toggles on the level screen and the pause popup around one level of restaurant 1, the tutorial
// gift, the recommendation, and buying boosters for gems in the shop and the buy popups.
#include "game/services/boosters.h"

#include <string>

#include "engine/button.h"
#include "engine/text.h"
#include "game/level/hud/pause_popup.h"
#include "game/map/level_screen.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "map/map_fixture.h"

namespace {

using game::Booster;
using game::GameConstan;
using game::GameSetting;
using map_test::MapTest;

constexpr const char* kScreen = "WorldMap/MapPopups/LevelScreen";
constexpr const char* kScreenPanel = "WorldMap/MapPopups/LevelScreen/Panel";
constexpr const char* kPause = "Restaurant1/Popups/PausePopup";

struct Flags {
    bool active, resume, spent;
    int count;
    bool operator==(const Flags&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "A=" << f.active << " R=" << f.resume << " S=" << f.spent << " count=" << f.count;
}

class Boosters : public MapTest {
  protected:
    void SetUp() override {
        progress(20, 2);
        for (int b = 1; b <= 3; ++b) {
            store.setInt("startBoost" + std::to_string(b), 1);
            store.setInt("TutorialBoost" + std::to_string(b), 1);
        }
        store.setInt("numberFastCook", 2);
        store.setInt("numberNotFire", 1);
    }
    static Flags fast() {
        return {GameConstan::fastCooking, GameConstan::fastCookingFromPause, GameConstan::fastCookingDeducted,
                GameConstan::GetNumberFastCook()};
    }
    std::string toggle(const char* root, int n) {
        return std::string(root) + "/Boosters/Booster" + std::to_string(n);
    }
    void openLevelScreen(int level) {
        openMap(1);
        button(level).ClickButton();
        ASSERT_TRUE(shown(kScreen));
    }
    void startLevel() {
        tapPlay();
        run(1);
        waitForGoalPopup();
        ASSERT_EQ(w.activeSceneNumber(), 3);
    }
    // The goal popup shows first at every level start, for about 4 s.
    void waitForGoalPopup() {
        for (int i = 0; i < 100 && shown("Restaurant1/Popups/GoalPopup"); ++i) run(0.1);
    }
    void pause() {
        ASSERT_FALSE(shown("Restaurant1/Popups/GoalPopup"));
        press("PauseButton");
        run(0.3);
        ASSERT_TRUE(shown(kPause));
    }
    void resume() {
        press(std::string(kPause) + "/Panel/Continue");
        run(0.3);
    }
    int dailyTasks() { return store.getInt(game::keys::dailyTask(1), 0); }
};

TEST_F(Boosters, FlagsAroundALevelFromTheLevelScreenThePausePopupAndTheExits) {
    openLevelScreen(12);
    EXPECT_EQ(fast(), (Flags{false, false, false, 2}));
    press(toggle(kScreenPanel, 3));
    EXPECT_EQ(fast(), (Flags{true, true, false, 2}));
    EXPECT_TRUE(shown(toggle(kScreenPanel, 3) + "/Selected"));
    EXPECT_EQ(w.find(toggle(kScreenPanel, 3) + "/Count/Text")->get<engine::Text>()->text, "x2");

    // Level start spends one; the first resume reports the daily task again but spends nothing.
    const int tasks = dailyTasks();
    startLevel();
    EXPECT_EQ(fast(), (Flags{true, true, true, 1}));
    EXPECT_EQ(dailyTasks(), tasks + 1);
    pause();
    EXPECT_TRUE(shown(toggle(kPause, 3) + "/Selected"));  // the pause toggle shows it active
    press(toggle(kPause, 3));                             // an active booster cannot be dropped
    EXPECT_EQ(fast(), (Flags{true, true, true, 1}));
    resume();
    EXPECT_EQ(fast(), (Flags{true, false, true, 1}));
    EXPECT_EQ(dailyTasks(), tasks + 2);

    // Switched on in the pause popup: it acts at once and is spent when play resumes.
    EXPECT_FALSE(GameConstan::notFire);
    pause();
    press(toggle(kPause, 1));
    EXPECT_TRUE(GameConstan::notFire);
    EXPECT_TRUE(GameConstan::notFireFromPause);
    press(toggle(kPause, 1));  // the second tap does nothing
    EXPECT_TRUE(GameConstan::notFire);
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 1);
    resume();
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 0);
    EXPECT_TRUE(GameConstan::notFireDeducted);

    // Replaying keeps the flags, so nothing is spent again; leaving clears all of them.
    pause();
    w.find(kPause)->get<game::PauseGameControll>()->ResetGame();
    run(1);
    waitForGoalPopup();
    ASSERT_EQ(w.activeSceneNumber(), 3);
    EXPECT_EQ(fast(), (Flags{true, false, true, 1}));
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 0);
    pause();
    press(std::string(kPause) + "/Panel/Quit");
    press("Restaurant1/Popups/Lives/LostHeart/Panel/Quit");
    run(1.5);
    EXPECT_EQ(fast(), (Flags{false, false, false, 1}));
    EXPECT_FALSE(GameConstan::notFire || GameConstan::notFireFromPause || GameConstan::notFireDeducted);
}

TEST_F(Boosters, ABoosterDroppedByShowingTheLevelScreenAgainIsNeverSpent) {
    openLevelScreen(12);
    press(toggle(kScreenPanel, 3));
    ASSERT_TRUE(GameConstan::fastCookingFromPause);
    game::LevelScreen::instance->Closed();
    run(0.5);
    button(12).ClickButton();
    EXPECT_EQ(fast(), (Flags{false, false, false, 2}));
    EXPECT_FALSE(shown(toggle(kScreenPanel, 3) + "/Selected"));
    startLevel();
    pause();
    resume();
    EXPECT_EQ(fast(), (Flags{false, false, false, 2}));
}

TEST_F(Boosters, TheTutorialGiftIsGivenOnceAndOnlyEarlyEnough) {
    store.deleteKey("TutorialBoost1");
    store.setInt("numberNotFire", 0);
    progress(6);
    openLevelScreen(6);
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 4);
    game::LevelScreen::instance->Closed();
    run(0.5);
    button(6).ClickButton();
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 4);

    // Past the gift's level there is none.
    store.deleteKey("TutorialBoost2");
    store.setInt("numberDoubleCoin", 0);
    progress(11);
    openLevelScreen(11);
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 0);
    EXPECT_TRUE(shown(toggle(kScreenPanel, 2) + "/Buy"));
    EXPECT_FALSE(shown(toggle(kScreenPanel, 2) + "/Count"));

    // Locked: the lock shows and a tap gives only the click.
    store.deleteKey("startBoost3");
    store.setInt("numberFastCook", 0);
    button(10).ClickButton();
    EXPECT_TRUE(shown(toggle(kScreenPanel, 3) + "/Lock"));
    press(toggle(kScreenPanel, 3));
    EXPECT_FALSE(GameConstan::fastCooking);
}

TEST_F(Boosters, RecommendationsFollowTheFinishTypeFromLevelEleven) {
    const struct {
        Booster booster;
        int finish, level;
        bool reco;
    } rows[] = {{Booster::NoBurn, 6, 11, true},      {Booster::NoBurn, 6, 10, false},
                {Booster::NoBurn, 11, 30, true},     {Booster::NoBurn, 1, 30, false},
                {Booster::DoubleCoins, 2, 11, true}, {Booster::FastCook, 10, 11, true},
                {Booster::FastCook, 8, 40, true},    {Booster::FastCook, 6, 40, false}};
    for (const auto& r : rows)
        EXPECT_EQ(game::boosterRecommended(r.booster, r.finish, r.level), r.reco)
            << static_cast<int>(r.booster) << " finish " << r.finish << " level " << r.level;
}

TEST_F(Boosters, ThePriceIsThirtyUntilAShopItemShowsThenLevelsPlusTen) {
    EXPECT_EQ(GameConstan::gem_buyBoost, 30);
    for (const auto& [levels, price] :
         {std::pair{-1, 11}, std::pair{45, 55}, std::pair{590, 600}, std::pair{900, 600}}) {
        if (levels < 0)
            store.deleteKey("Levels");
        else
            store.setInt("Levels", levels);
        EXPECT_EQ(game::boostShopPrice(), price) << levels;
    }

    // Buy popup beside the toggle at the start price, only while none is owned.
    store.setInt("numberDoubleCoin", 0);
    store.setInt("PlayerGems1", 30);
    openLevelScreen(12);
    const std::string two = toggle(kScreenPanel, 2);
    press(two + "/Buy");
    ASSERT_TRUE(shown(two + "/BuyPopup"));
    press(two + "/BuyPopup/Panel/Buy");
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 3);
    EXPECT_EQ(GameConstan::GetGem(), 0);
    EXPECT_FALSE(shown(two + "/BuyPopup"));
    EXPECT_EQ(w.find(two + "/Count/Text")->get<engine::Text>()->text, "x3");

    // The shop: the item's display sets the price; too few gems buy nothing, and the shop stays open
    // saying how many are missing.
    store.setInt("Levels", 25);
    press(std::string(kScreen) + "/Panel/Shop");
    run(0.3);
    const std::string shop = std::string(kScreen) + "/BoostShop";
    ASSERT_TRUE(shown(shop));
    EXPECT_EQ(GameConstan::gem_buyBoost, 35);
    EXPECT_EQ(w.find(shop + "/Panel/NoBurn/Buy/Price")->get<engine::Text>()->text, "35");
    EXPECT_FALSE(shown(shop + "/Panel/ShortGems"));
    press(shop + "/Panel/NoBurn/Buy");
    run(0.3);
    EXPECT_TRUE(shown(shop + "/Panel/ShortGems"));
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 1);
    press(shop + "/Panel/Close");
    run(0.3);
    EXPECT_FALSE(shown(shop));

    // Exactly the price is enough; the toggle reads the new count.
    store.setInt("PlayerGems1", 35);
    press(std::string(kScreen) + "/Panel/Shop");
    run(0.3);
    press(shop + "/Panel/NoBurn/Buy");
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 4);
    EXPECT_EQ(GameConstan::GetGem(), 0);
    EXPECT_EQ(w.find(toggle(kScreenPanel, 1) + "/Count/Text")->get<engine::Text>()->text, "x4");
    EXPECT_EQ(w.find(shop + "/Panel/NoBurn/Count")->get<engine::Text>()->text, "4");

    // Info: the booster's line; the confirm popup sells at its own price.
    press(shop + "/Panel/FastCook/Info");
    EXPECT_EQ(w.find(shop + "/Info/Panel/Text")->get<engine::Text>()->text, "Reduce cooking time in half.");
    press(shop + "/Info/Panel/Close");
    run(0.3);
    store.setInt("PlayerGems1", 25);
    press(shop + "/Panel/Offer");
    run(0.2);
    ASSERT_TRUE(shown(shop + "/Confirm"));
    EXPECT_TRUE(shown(shop + "/ConfirmShade"));
    press(shop + "/Confirm/OK");
    run(0.3);
    EXPECT_EQ(GameConstan::GetNumberFastCook(), 5);
    EXPECT_EQ(GameConstan::GetGem(), 0);
    EXPECT_FALSE(shown(shop + "/Confirm"));
    EXPECT_FLOAT_EQ(w.find(shop + "/Confirm")->localPosition.x, -1024);
}

}  // namespace
