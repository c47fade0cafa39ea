// Restaurant 1's level as the game builds it: every component the layout names has a factory, the
// controller is wired to its popups, bar and effects, the pool holds every template the level takes,
// the screens' buttons work, and texts follow the language.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/customers/customers_layout.h"
#include "game/customers/order_banner.h"
#include "game/layout/layout_build.h"
#include "game/level/end/game_win.h"
#include "game/level/game_manage.h"
#include "game/level/hud/coin_pile.h"
#include "game/level/level_components_layout.h"
#include "game/level/level_flags.h"
#include "game/restaurant_scenes.h"
#include "game/state/game_setting.h"
#include "headless/driver.h"
#include "support/fresh_game.h"

namespace {

using game::GameManage;

// Runs driver commands; every answer must be "ok".
void play(tools::Driver& driver, const std::vector<std::string>& commands) {
    // A failed ASSERT leaves only this helper: the remaining commands are skipped, but the calling
    // test goes on with its next statement. Later checks in a test can therefore fail as a
    // consequence of the first one reported here.
    for (const std::string& c : commands) {
        std::ostringstream out;
        driver.run(c, out);
        ASSERT_EQ(out.str().rfind("ok", 0), 0u) << c << ": " << out.str();
    }
}

// A new player who tapped Play: restaurant 1, level 1.
class Level1 : public ::testing::Test {
  protected:
    // The seed is set before Play is tapped, so the level's random choices repeat from run to run.
    // The controller is read only after scene 3 is confirmed. A fatal failure in here keeps the
    // test body from running, so the tests use gm without checking it.
    void SetUp() override {
        driver.app().boot();
        play(driver, {"seed 1", "wait 0.5", "tap Play", "wait 1.5", "expect scene 3"});
        gm = GameManage::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    engine::World& world() { return driver.app().world(); }
    // Takes a path below Restaurant1 and throws when nothing is there, so callers can use the
    // reference directly; the test framework reports the exception as a failure of that test.
    engine::Object& at(const std::string& path) {
        engine::Object* o = world().find("Restaurant1/" + path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }

    // The framework builds a new fixture for each test, so each one boots its own game. gm points
    // into that game and is not owned here.
    tools::Driver driver;
    GameManage* gm = nullptr;
};

TEST(Restaurant1Components, EveryComponentOfTheLayoutHasAFactoryAndNoneFails) {
    auto store = testing_support::startFreshGame();
    {
        // The inner block ends the world and the log capture before endGame is called. Templates
        // are registered before the layout is built, and the capture starts before it too, so that
        // messages from the build are caught.
        game::layout::ComponentRegistry registry;
        game::layout::registerEngineComponents(registry);
        game::registerAllLayoutComponents(registry);
        engine::World world;
        game::registerRestaurant1Templates(world);
        engine::log::Capture log;
        const auto stats = game::layout::buildLayoutFile(game::layout::LayoutLoader(), "restaurant1.json",
                                                         world.sceneRoot(), registry);
        ASSERT_NE(stats.root, nullptr);
        EXPECT_EQ(stats.skipped, 0);
        EXPECT_EQ(stats.failed, 0);
        // The counts above only tell that something went wrong; the log line printed here shows
        // which component type had no factory.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find("no component type"), std::string::npos) << line.text;
    }
    testing_support::endGame();
}

TEST_F(Level1, ControllerHasItsSettingsPopupsBarEffectsAndSlots) {
    EXPECT_EQ(gm->Restaurant_NR, 1);
    EXPECT_TRUE(gm->myConditionDelay);
    // The popup holder and the top bar come after the controller in the layout: their components are
    // added later than the controller's factory runs, and must still be bound.
    ASSERT_TRUE(gm->restaurantCore);
    // Addresses are compared, not names, so a second object of the same name would not pass.
    EXPECT_EQ(&gm->restaurantCore->object(), &at("Popups"));
    ASSERT_TRUE(gm->topBar);
    EXPECT_EQ(&gm->topBar->object(), &at("TopBar"));
    EXPECT_NE(gm->effects, nullptr);
    EXPECT_TRUE(gm->restaurantCore->_gameWin);
    EXPECT_TRUE(gm->restaurantCore->popupPause);
    auto* pause = at("TopBar/PauseButton").get<game::PauseButton>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->restaurantCore.get(), gm->restaurantCore.get());

    // The sizes are asserted first because the loop indexes both lists up to 3. Index i must mean
    // the same counter slot in both: the pile that slot i refers to has to be the very object in
    // coins[i].
    ASSERT_EQ(gm->ListOrders.size(), 4u);
    ASSERT_EQ(gm->coins.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        auto* slot = gm->ListOrders[i]->get<game::ListOrder>();
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->Coins.get(), gm->coins[i].get()) << i;
    }
    // Customers stand in front of the wall at their own size: their holder is drawn right after the
    // background, not inside it, so the tablet layout's scale of the wall leaves them as they are.
    ASSERT_TRUE(gm->Background);
    // Sibling indices can be compared only under one parent, so that is checked first. With the
    // wall at index 2, for instance, the holder must be at 3.
    EXPECT_EQ(gm->Background->parent(), at("Background").parent());
    EXPECT_EQ(gm->Background->siblingIndex(), at("Background").siblingIndex() + 1);
}

TEST_F(Level1, EveryTemplateTheLevelTakesIsInThePool) {
    // Starts from a copy of the customer names and gathers the others from wherever they are kept:
    // the controller, each coin pile and the win screen. A new template field has to be added here
    // to be covered.
    std::vector<std::string> names = gm->customers;
    for (const std::string* s :
         {&gm->smokeCooking, &gm->smokeBurnt, &gm->combo, &gm->finishedBurgerDish, &gm->finishedHotdogDish,
          &gm->finishedSodaDish, &gm->finishedFriesDish, &gm->loadingPrefab})
        names.push_back(*s);
    for (auto* pile : world().findObjectsOfType<game::CoinsEffect>(true)) {
        names.push_back(pile->StarEffect);
        names.push_back(pile->bonusFx);
    }
    auto* win = at("Popups/WinScreen").get<game::GameWin>();
    ASSERT_NE(win, nullptr);
    names.push_back(win->particalStar);
    names.push_back(win->loadingPrefab);
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        // Checked apart from the pool lookup, so a field that was left unset can be told from a
        // name that has no template.
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(world().pool().hasTemplate(name)) << name;
    }
    // A customer's banners, check mark and happy popup.
    engine::Object* customer = world().pool().spawn(gm->customers.front(), nullptr);
    ASSERT_NE(customer, nullptr);
    const auto* lists = customer->get<game::OrdersList>();
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->ordy.size(), 20u);
    // Entry 0 is left out: the loop covers entries 1 to 19, the numbers by which banners are
    // built.
    for (std::size_t b = 1; b < lists->ordy.size(); ++b)
        EXPECT_TRUE(world().pool().hasTemplate(lists->ordy[b]));
    EXPECT_TRUE(world().pool().hasTemplate(lists->expressionPrefab));
    world().pool().despawn(*customer);
}

TEST_F(Level1, PauseButtonPausesAndContinueResumes) {
    play(driver,
         {"wait 1", "tap Restaurant1/TopBar/PauseButton", "expect shown Restaurant1/Popups/PausePopup"});
    // The game state and the time scale are separate values, so both are checked, here and after
    // resuming.
    EXPECT_EQ(game::GameSetting::_gameState, game::GameState::isPause);
    EXPECT_EQ(world().time().timeScale, 0);
    // Continue is tapped while the time scale is still 0, so the button has to work with game time
    // stopped.
    play(driver, {"tap Restaurant1/Popups/PausePopup/Panel/Continue", "wait 1",
                  "expect hidden Restaurant1/Popups/PausePopup"});
    EXPECT_EQ(game::GameSetting::_gameState, game::GameState::isPlaying);
    EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(Level1, LoseScreenMapButtonLeavesForTheMap) {
    // Shows the lose screen directly instead of playing the level to a loss.
    game::RestaurantCore::show(gm->restaurantCore->_gameLose, true);
    // The loading overlay hides the level's parts, the lose screen among them, yet shows itself and
    // still takes the player on.
    play(driver,
         {"wait 0.5", "tap Restaurant1/Popups/LoseScreen/Panel/Map", "frames 1",
          "expect shown LoadingAnimation", "expect hidden Restaurant1/Popups", "wait 3", "expect scene 2"});
}

TEST_F(Level1, DriverListsAndChecksWhatTheCustomersOrdered) {
    std::ostringstream out;
    driver.run("orders", out);
    driver.run("expect order 0 1,0,0", out);
    // Both answers went into one stream, so this compares their exact text together: with no
    // orders yet, the list is empty and the check reports an error.
    EXPECT_EQ(out.str(), "ok orders\nerror: expected slot 0 to order 1,0,0, it orders none\n");
    // The first customer of seed 1 reaches slot 0 and orders a burger within a quarter minute.
    std::string answer;
    // At most 30 waits of half a second, 15 seconds in all, ending early once slot 0 is listed.
    // The streams are new in each pass, so answer holds only the latest list.
    for (int i = 0; i < 30 && answer.find("0:") == std::string::npos; ++i) {
        std::ostringstream o;
        driver.run("wait 0.5", o);
        std::ostringstream q;
        driver.run("orders", q);
        answer = q.str();
    }
    EXPECT_NE(answer.find(" 0:"), std::string::npos) << answer;
    // Cuts out what follows " 0:" up to the line's end. In "ok orders 0:1,0,0" the match is at 9
    // and the newline at 17, so 17 - 9 - 3 = 5 characters from 12 give "1,0,0". Another slot
    // listed after it would be taken in too.
    const std::string dishes =
        answer.substr(answer.find(" 0:") + 3, answer.find('\n') - answer.find(" 0:") - 3);
    std::ostringstream check;
    driver.run("expect order 0 " + dishes, check);
    EXPECT_EQ(check.str(), "ok slot 0 orders " + dishes + "\n");
}

TEST(Banners, EachBannerShowsOneIconPerDishEachWithTheSixLayersOfADishPicture) {
    auto store = testing_support::startFreshGame();
    {
        engine::World world;
        game::CustomerTemplates templates;
        // The number of icons does not grow with the banner number: banner 10 has three, 17 has
        // two and 19 has one.
        const struct {
            int banner;
            std::size_t icons;
        } cases[] = {{1, 1}, {2, 1}, {6, 1}, {10, 3}, {17, 2}, {19, 1}};
        // Compared in child order, so swapped layers fail as well: the plate is child 0 and the
        // six layers follow as children 1 to 6.
        const std::vector<std::string> layers{"DishPlate", "DishMeat",   "DishTomato", "DishSalad",
                                              "DishSauce", "DishSauce2", "DishTop"};
        for (const auto& c : cases) {
            engine::Object& banner = world.create("Banner", &world.sceneRoot());
            game::buildBanner(banner, c.banner, templates);
            const auto* menu = banner.get<game::MenuOrder>();
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->listFood.size(), c.icons) << c.banner;
            for (std::size_t i = 0; i < c.icons; ++i) {
                engine::Object& icon = menu->listFood[i]->object();
                std::vector<std::string> names;
                for (std::size_t k = 0; k < icon.childCount(); ++k) names.push_back(icon.child(k)->name());
                EXPECT_EQ(names, layers) << "banner " << c.banner << " icon " << i;
                const auto* dish = icon.get<game::Separation>();
                ASSERT_NE(dish, nullptr);
                EXPECT_TRUE(dish->meat && dish->sauce2) << c.banner;
            }
            banner.destroy();
        }
    }
    testing_support::endGame();
}

TEST(DishLooks, LevelSetsComeFromOnePictureOfTheSet) {
    using V = std::vector<std::string>;
    // Any picture of a set yields four looks, with the first one repeated at index 0, so index 3
    // is picture 3. The whole trailing number is replaced: Bun1_12 becomes Bun1_1, not Bun1_11,
    // and the 1 before the underscore stays. A name without a trailing number, or with nothing
    // before it, gives no looks.
    const struct {
        const char* picture;
        V looks;
    } levels[] = {
        {"Food/Burger/Bun1",
         {"Food/Burger/Bun1", "Food/Burger/Bun1", "Food/Burger/Bun2", "Food/Burger/Bun3"}},
        {"Food/Drink/Full3",
         {"Food/Drink/Full1", "Food/Drink/Full1", "Food/Drink/Full2", "Food/Drink/Full3"}},
        {"Station/Bun1_12", {"Station/Bun1_1", "Station/Bun1_1", "Station/Bun1_2", "Station/Bun1_3"}},
        {"Food/Burger/Bun", {}},
        {"7", {}},
        {"", {}},
    };
    for (const auto& c : levels) EXPECT_EQ(game::levelLooks(c.picture), c.looks) << c.picture;
    // The stage word is swapped first and the set is then built from the result: Raw1 becomes
    // Burnt1, then Burnt1, Burnt1, Burnt2, Burnt3.
    EXPECT_EQ(game::stageLooks("Food/Patty/Raw1", "Raw", "Burnt"),
              (V{"Food/Patty/Burnt1", "Food/Patty/Burnt1", "Food/Patty/Burnt2", "Food/Patty/Burnt3"}));
    // Without the word to replace, the result is empty rather than the Cooked set.
    EXPECT_EQ(game::stageLooks("Food/Patty/Cooked1", "Raw", "Burnt"), V{});
}

TEST(AppText, TextsFollowTheLanguageWhileTheGameLives) {
    {
        tools::Driver driver;
        game::App& app = driver.app();
        ASSERT_TRUE(engine::Text::hasLocalizer());
        engine::World& w = app.world();
        engine::Object& o = w.create("Label", &w.sceneRoot());
        auto& text = o.add<engine::Text>("stale");
        text.setLocalizationKey("UI.LevelSelectScreen.Level");
        text.refreshLocalized();
        EXPECT_EQ(text.text, "Level");
        // The table is filled before the language is switched. No refresh is called afterwards, so
        // the label has to follow the switch by itself.
        app.localization().setTable("German", {{"UI.LevelSelectScreen.Level", "Stufe"}});
        app.localization().setLanguage("German");
        EXPECT_EQ(text.text, "Stufe");
    }
    // A game that is gone leaves no lookup into its texts behind.
    EXPECT_FALSE(engine::Text::hasLocalizer());
}

TEST(AppState, ANewGameStartsFromFreshLevelCounters) {
    {
        // These values are static and outlive a driver, so the first game leaves them changed on
        // purpose.
        tools::Driver first;
        GameManage::totalCustomersThatLeft = 5;
        GameManage::coutCombo = 3;
        game::LevelFlags::data().hungry = true;
    }
    // Neither boot nor a level runs before the checks, so the reset must come from ending the
    // first game or creating the second.
    tools::Driver second;
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 0);
    EXPECT_EQ(GameManage::coutCombo, 0);
    EXPECT_FALSE(game::LevelFlags::data().hungry);
}

}  // namespace
