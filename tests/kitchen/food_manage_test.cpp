// Restaurant 1's set-up per level: stations by menu, the empty glass, fries portions and plate locks.
#include <gtest/gtest.h>

#include "kitchen/kitchen_scene.h"
#include "support/scene_parts.h"

namespace kitchen_test {
namespace {

using game::GameSetting;

// Checks what is visible or loaded once a restaurant level is set up: menu stations, empty
// glasses, fries portions and plate locks. The tests share one pattern: build a KitchenWorld,
// write the levels or menu, load, then add or show the component under test, since it reads the
// settings when it appears. Expected pictures follow the stem-plus-level names that looks() gives
// the scene.
TEST(FoodManage, TheMenuShowsItsStations) {
    struct Case {
        int food1, food2, food3;
        std::vector<std::string> shown;
    };
    // Bun1, Meat and Coke are left out because they stand on any menu; these eight depend on the
    // three food numbers.
    const std::vector<std::string> all = {"Bun2",    "Sausage", "Tomato", "Ketchup",
                                          "Lettuce", "Cheese",  "Potato", "Machine"};
    // Within a food number the stations add up: food1 gives tomato at 1, lettuce as well at 2 and
    // cheese as well at 3. The values one past the range, 4 for food1 and 3 for food2, show
    // nothing rather than the full set.
    const Case cases[] = {
        {0, 0, 0, {}},
        {1, 0, 0, {"Tomato"}},
        {2, 0, 0, {"Tomato", "Lettuce"}},
        {3, 0, 0, {"Tomato", "Lettuce", "Cheese"}},
        {4, 0, 0, {}},
        {0, 1, 0, {"Bun2", "Sausage"}},
        {0, 2, 0, {"Bun2", "Sausage", "Ketchup"}},
        {0, 3, 0, {}},
        {0, 0, 1, {"Potato", "Machine"}},
        {1, 2, 1, {"Tomato", "Bun2", "Sausage", "Ketchup", "Potato", "Machine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.food1) + "," + std::to_string(c.food2) + "," + std::to_string(c.food3));
        KitchenWorld k(c.food1, c.food2, c.food3);
        k.load();
        for (const std::string& name : all) {
            const bool want = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
            EXPECT_EQ(k.object("Kitchen/Stations/" + name).activeSelf(), want) << name;
        }
        EXPECT_EQ(game::FoodManage::instance.get(), k.object("Kitchen/Stations").get<game::FoodManage>());
    }
}

// A hidden glass control of type G under the kitchen, its image "none" until it shows.
template <class G>
G& hiddenGlass(KitchenWorld& k, const std::string& name) {
    // The holder starts hidden so that imageGlass is in place before the glass is first shown; the
    // caller shows it when the settings are ready.
    engine::Object& holder = testing_support::hiddenChild(name, *k.scene.kitchen.get());
    auto& glass = holder.add<G>();
    glass.imageGlass = engine::Ref<engine::Image>(holder.add<engine::Image>("none"));
    return glass;
}

TEST(GlassControl, ShowsTheEmptyGlassOfTheDrinkLevel) {
    KitchenWorld k;
    GameSetting::SodaUp = 2;
    k.load();
    auto& glass = hiddenGlass<game::GlassControl>(k, "Glass");
    glass.object().setActive(true);
    // SodaUp 2 picks entry 2 of the empty glass pictures that buildKitchen() puts on the level.
    EXPECT_EQ(glass.imageGlass->sprite, "glass-empty2");
}

// Restaurants 2 and 3 load the empty glass of their drink level; restaurant 2's kitchen keeps the scene's
// glass in a seasonal restaurant.
TEST(GlassControl, RestaurantsTwoAndThreeLoadTheirGlassUnlessInAnEvent) {
    for (const bool christmas : {false, true}) {
        KitchenWorld k;
        GameSetting::SodaUp = 3;
        // Restaurant 3 has its own drink level. With 3 in one place and 2 in the other, a glass
        // that read the wrong level would load from the wrong folder.
        GameSetting::kitchen(3).Soda2Up = 2;
        // The event flag is set on the loaded level before either glass is shown.
        k.load().christmasEvent = christmas;
        auto& two = hiddenGlass<game::GlassControl1>(k, "Glass");
        auto& three = hiddenGlass<game::GlassControl3>(k, "Glass3");
        two.object().setActive(true);
        three.object().setActive(true);
        // In the event the image keeps the name it was created with, which proves that nothing was
        // loaded over it; restaurant 3's glass ignores the flag.
        EXPECT_EQ(two.imageGlass->sprite, christmas ? "none" : "Restaurant2/Up3/tea0");
        EXPECT_EQ(three.imageGlass->sprite, "Restaurant3/Up2/tea0");
    }
}

TEST(FriedPortion, TheFriesLevelComesFromTheKitchenInPlay) {
    struct Case {
        int level;
        bool halloween;
        int expected;
    };
    // Level 5 takes FriedUp (2), 16 takes NachoUp (3), 45 takes kitchen 3's NachoUp (1) and 1550
    // takes kitchen 40's (3). Level 1551 has no kitchen here and gives 0. The Halloween flag
    // overrides the number: level 5 then reads the event kitchen's 1 instead of 2.
    const Case cases[] = {{5, false, 2},    {16, false, 3},   {45, false, 1},
                          {1550, false, 3}, {1551, false, 0}, {5, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        KitchenWorld k;
        GameSetting::Num_Levels = c.level;
        GameSetting::FriedUp = 2;
        GameSetting::NachoUp = 3;
        GameSetting::kitchen(3).NachoUp = 1;
        GameSetting::kitchen(40).NachoUp = 3;
        GameSetting::kitchen(game::Mode::Halloween).NachoUp = 1;
        k.load();
        k.gm().halloweenEvent = c.halloween;
        EXPECT_EQ(game::friesLevelInPlay(), c.expected);
        engine::Object& basket = k.world->create("Basket", k.scene.kitchen.get());
        // The dish goes on before Fried, so its layers exist when Fried picks the portion in the
        // following frame.
        game::Separation& dish = addDish(basket);
        basket.add<game::Fried>();
        k.world->frames(1);
        // Level 0 leaves the portion hidden, and then there is no picture to compare.
        EXPECT_EQ(dish.meat->activeSelf(), c.expected != 0);
        if (c.expected) {
            EXPECT_EQ(dish.meat->get<engine::Image>()->sprite, "meat" + std::to_string(c.expected));
        }
    }
}

TEST(ItemLockDish, BoughtPlatesLoseTheirLocks) {
    struct Case {
        int burgers, hotdogs, food2;
        std::vector<bool> burgerLocks, hotdogLocks;  // shown after the set-up
    };
    // Burger lock i belongs to plate i + 2, as the first plate has no lock: with two plates the
    // first lock goes and the second stays. Hot dog lock i belongs to plate i + 1, and all three
    // stay when food2 is 0, even with three plates bought.
    const Case cases[] = {
        {3, 2, 1, {false, false}, {false, false, true}},
        {1, 3, 1, {true, true}, {false, false, false}},
        {2, 3, 0, {false, true}, {true, true, true}},
    };
    for (const Case& c : cases) {
        KitchenWorld k;
        GameSetting::FoodID2 = c.food2;
        k.load();
        // Written after load(), because the KitchenWorld constructor has set both counts to 2.
        GameSetting::Dish_Bugger_Num = c.burgers;
        GameSetting::Dish_Hotdog_Num = c.hotdogs;
        engine::Object& holder = k.world->create("Locks", k.scene.kitchen.get());
        // The holder stays hidden while the lock lists are filled; showing it sets the locks from
        // complete lists.
        holder.setActive(false);
        auto& locks = holder.add<game::ItemLockDish>();
        for (int i = 0; i < 2; ++i)
            locks.itemLockBurrito.emplace_back(k.world->create("B" + std::to_string(i), &holder));
        for (int i = 0; i < 3; ++i)
            locks.itemLockTaco.emplace_back(k.world->create("T" + std::to_string(i), &holder));
        holder.setActive(true);
        k.world->frames(1);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(locks.itemLockBurrito[i]->activeSelf(), c.burgerLocks[i]) << i;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(locks.itemLockTaco[i]->activeSelf(), c.hotdogLocks[i]) << i;
    }
}

}  // namespace
}  // namespace kitchen_test
