// Starting a level as the level screen does, and the burrito kitchens' stations per level menu.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/separation.h"
#include "game/kitchen/burrito_scenes.h"
#include "game/kitchen/burrito_setup.h"
#include "game/kitchen/drag_food.h"
#include "game/layout/component_registry.h"
#include "game/map/level_start.h"
#include "game/map/scene_numbers.h"
#include "game/restaurant_scenes.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "headless/driver.h"
#include "support/fresh_game.h"

namespace {

using game::GameSetting;

class BurritoSetUpTest : public ::testing::Test {
  protected:
    void SetUp() override { store = testing_support::startFreshGame(); }
    void TearDown() override {
        world.reset();
        testing_support::endGame();
    }

    void open(int restaurant) {
        world = std::make_unique<engine::World>();
        game::registerAllLayoutComponents(registry);
        game::registerRestaurant1Templates(*world);
        game::registerBurritoRestaurantScenes(*world, registry);
        engine::log::Capture quiet;
        ASSERT_TRUE(world->loadSceneNow(*game::scenes::levelScene(restaurant)));
        root = "Restaurant" + std::to_string(restaurant) + "/Kitchen/";
    }
    bool shown(const char* station) const {
        engine::Object* o = world->find(root + station);
        return o && o->activeSelf();
    }

    std::unique_ptr<platform::Store> store;
    std::unique_ptr<engine::World> world;
    game::layout::ComponentRegistry registry;
    std::string root;
};

// The stations a menu governs, in the order of the expected strings below ('1' shown).
constexpr const char* kGoverned[] = {"Taco",   "Meat",         "Guacamole", "Chilli",
                                     "Yogurt", "NachoMachine", "Nacho",     "Salad"};

TEST_F(BurritoSetUpTest, MenuShowsItsStationsOnTheRealLayouts) {
    struct Case {
        int restaurant, food1, food2, food3;
        const char* expected;  // kGoverned order
    };
    const Case cases[] = {
        {2, 0, 0, 0, "00000000"},                            // nothing on the menu beyond the plain burrito
        {2, 1, 0, 0, "00000000"}, {2, 2, 0, 0, "00100000"},  // restaurant 2: guacamole alone
        {3, 2, 0, 0, "00110000"},                            // later kitchens: guacamole and chilli
        {2, 3, 0, 0, "00110001"}, {5, 3, 0, 0, "00110001"}, {4, 4, 0, 0, "00111001"},
        {6, 4, 3, 0, "11111001"},  // any positive second-line value brings the taco stations
        {2, 1, 1, 1, "11000110"}, {3, 0, 0, 2, "00000000"},  // only 1 puts the nachos on the menu
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GameSetting::FoodID1 = c.food1;
        GameSetting::FoodID2 = c.food2;
        GameSetting::FoodID3 = c.food3;
        open(c.restaurant);
        std::string got;
        for (const char* station : kGoverned) got += shown(station) ? '1' : '0';
        EXPECT_EQ(got, c.expected) << "restaurant " << c.restaurant << " menu " << c.food1 << "," << c.food2
                                   << "," << c.food3;
        // Stations every menu uses stay.
        EXPECT_TRUE(shown("Burrito") && shown("Cheese") && shown("Dish2")) << c.restaurant;
        ASSERT_NE(game::FoodManageBurrito::instance.get(), nullptr);
        EXPECT_EQ(game::FoodManageBurrito::instance->restaurant, c.restaurant);
    }
}

TEST_F(BurritoSetUpTest, OnlyRestaurantThreeHidesTheShellStationOffTheTacoMenu) {
    for (int r = 2; r <= 6; ++r) {
        for (int food2 : {0, 1}) {
            TearDown();
            SetUp();
            GameSetting::FoodID2 = food2;
            open(r);
            EXPECT_EQ(shown("Dish1"), r != 3 || food2 > 0) << "restaurant " << r << " second line " << food2;
        }
    }
}

TEST_F(BurritoSetUpTest, RestaurantTwoCarriesItsWholeDishPicturesBesideTheServedDrink) {
    open(2);
    engine::Object* controller = world->find("Restaurant2");
    ASSERT_NE(controller, nullptr);
    const auto* whole = controller->get<game::BurgersManualAddition>();
    ASSERT_NE(whole, nullptr);
    for (int lvl = 1; lvl <= 3; ++lvl) {
        EXPECT_NE(whole->burrito(lvl, 8), nullptr) << lvl;  // the last burrito code
        EXPECT_NE(whole->taco(lvl, 2), nullptr) << lvl;     // meat and guacamole
        EXPECT_NE(whole->drinkGlass(lvl), nullptr) << lvl;  // still there for the banners
    }
    EXPECT_FALSE(whole->meatsCooked.empty());
    EXPECT_FALSE(whole->sausagesBurnt.empty());
}

class LevelStartTest : public ::testing::Test {
  protected:
    void SetUp() override { store = testing_support::startFreshGame(); }
    void TearDown() override { testing_support::endGame(); }
    std::unique_ptr<platform::Store> store;
};

TEST_F(LevelStartTest, CopiesTheRestaurantsPansAndPlatesAndItsStationLevels) {
    // Restaurant 2 keys have no prefix; restaurant 5's do. A stored level out of range is clamped.
    store->setInt("Pan1Up", 2);
    store->setInt("Disk1Up", 3);
    store->setInt("R5_Pan2Up", 9);
    store->setInt("R5_Disk2Up", 0);
    store->setInt("R5_BurritoUp", 3);
    store->setInt("Pan1", 3);  // restaurant 1's, not read for restaurant 5

    auto scene = game::prepareLevel(game::Mode::Main, 16);
    ASSERT_TRUE(scene);
    EXPECT_EQ(*scene, *game::scenes::levelScene(2));
    EXPECT_EQ(GameSetting::Num_Levels, 16);
    EXPECT_EQ(GameSetting::Round_Pan_Num, 2);
    EXPECT_EQ(GameSetting::Dish_Bugger_Num, 3);
    EXPECT_EQ(GameSetting::Square_Pan_Num, 1);
    EXPECT_GT(GameSetting::CUS_NUM, 0) << "the level row was not read";

    scene = game::prepareLevel(game::Mode::Main, 111);
    ASSERT_TRUE(scene);
    EXPECT_EQ(*scene, *game::scenes::levelScene(5));
    EXPECT_EQ(GameSetting::Round_Pan_Num, 1);
    EXPECT_EQ(GameSetting::Square_Pan_Num, 3);
    EXPECT_EQ(GameSetting::Dish_Hotdog_Num, 1);
    EXPECT_EQ(GameSetting::kitchen(5).BurritoUp, 3);
    // Dish prices are read from the restaurant's upgrade table.
    EXPECT_FALSE(game::GameConstan::upgrades(5).Upgrades_Index.empty());
}

TEST_F(LevelStartTest, RefusesLevelsOffTheMapAndLeavesTheLevelInPlay) {
    ASSERT_TRUE(game::prepareLevel(game::Mode::Main, 41));
    engine::log::Capture logs;
    for (int level : {0, -3, 1551}) EXPECT_FALSE(game::prepareLevel(game::Mode::Main, level)) << level;
    EXPECT_FALSE(game::prepareLevel(game::Mode::Christmas, 3));
    EXPECT_EQ(GameSetting::Num_Levels, 41);
}

TEST(DriverPlayTest, OpensTheLevelsRestaurantOrAnswersAnError) {
    tools::Driver driver;
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"play 1", "ok scene 3 Restaurant1"},           {"play 41", "ok scene 8 Restaurant3"},
        {"play 0", "error: level 0 cannot be started"}, {"play x", "error: level x cannot be started"},
        {"play", "error: play needs 1 argument"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        engine::log::Capture quiet;
        driver.run(c.line, out);
        EXPECT_EQ(out.str(), std::string(c.answer) + "\n") << c.line;
    }
}

// The shipped burrito scenes dress their cups and plates: restaurants 2 and 3 draw the empty glass of the
// drink level (restaurant 2's kitchen none in a seasonal restaurant), and the plates not bought stay
// locked while the topping stations can be dragged.
TEST_F(BurritoSetUpTest, ScenesCarryEmptyGlassesPlateLocksAndToppingDrags) {
    struct Case {
        int restaurant;
        const char* glass;  // the first cup's picture once shown
    };
    for (const Case& c :
         {Case{2, "Restaurant2/Up2/tea0"}, Case{3, "Restaurant3/Up3/tea0"}, Case{4, nullptr}}) {
        TearDown();
        SetUp();
        GameSetting::SodaUp = 2;
        GameSetting::kitchen(3).Soda2Up = 3;
        GameSetting::FoodID2 = 1;
        GameSetting::Dish_Bugger_Num = 2;
        GameSetting::Dish_Hotdog_Num = 1;
        open(c.restaurant);
        engine::Object* cup = world->find(root + "Coke/Soda/Cup0");
        ASSERT_NE(cup, nullptr);
        world->find(root + "Coke/Soda")->setActive(true);
        cup->setActive(true);
        if (c.glass) {
            EXPECT_EQ(cup->get<engine::Image>()->sprite, c.glass) << c.restaurant;
        }
        EXPECT_FALSE(shown("PlateLocks/LockBurrito1")) << c.restaurant;
        EXPECT_TRUE(shown("PlateLocks/LockBurrito2")) << c.restaurant;
        EXPECT_FALSE(shown("PlateLocks/LockTaco0")) << c.restaurant;
        EXPECT_TRUE(shown("PlateLocks/LockTaco1")) << c.restaurant;
        for (const char* topping : {"Chilli", "Yogurt", "Salad", "Guacamole"})
            EXPECT_NE(world->find(root + topping)->get<game::DragFood>(), nullptr) << topping;
    }
}

}  // namespace
