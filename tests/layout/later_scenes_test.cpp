// The later kitchens' level scenes: one row per kitchen, each scene the kitchen's own (its flag, its
// restaurant number, its pre-oven, its dish pictures on the plate and in the order banner).
#include "game/kitchen/later/later_scenes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/order_patterns.h"
#include "game/customers/separation.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/level/game_manage.h"
#include "game/map/scene_numbers.h"
#include "headless/driver.h"
#include "layout/layout_files.h"

namespace {

using game::KitchenRecord;

std::string firstLook(const game::Separation& dish, game::Layer layer) {
    const auto& looks = dish.looks(layer);
    return looks.empty() ? std::string() : looks.front();
}

TEST(LaterScenes, EveryLaterKitchenPlaysInItsOwnScene) {
    std::set<int> expected;
    for (const KitchenRecord& k : game::allKitchens())
        if (k.later.present) expected.insert(k.number);
    std::set<int> rows;
    for (const auto& row : game::later::readSceneRows()) rows.insert(row.kitchen);
    EXPECT_EQ(rows, expected);

    tools::Driver driver;
    engine::World& world = driver.app().world();
    for (const int n : expected) {
        const KitchenRecord& k = game::kitchenRecord(n);
        const auto scene = game::later::sceneOf(k);
        ASSERT_TRUE(scene) << n;
        {
            engine::log::Capture quiet;
            ASSERT_TRUE(world.loadSceneNow(*scene)) << n;
        }
        EXPECT_EQ(world.activeSceneName(), game::scenes::entry(*scene)->name) << n;
        const game::GameManage* gm = game::GameManage::instance.get();
        ASSERT_TRUE(gm) << n;
        EXPECT_EQ(gm->mode(), k.mode) << n;
        const auto inPlay = game::later::resolveKitchen(*gm);
        ASSERT_TRUE(inPlay) << n;
        EXPECT_EQ(inPlay->record->number, n);
        // Every kitchen has three pre-oven slots; only the bakers show them.
        ASSERT_EQ(gm->pizzaPreOven.size(), 3u) << n;
        const engine::Object* oven = gm->pizzaPreOven[0]->parent();
        EXPECT_EQ(oven->activeSelf(),
                  k.later.toppings == game::LaterToppings::PreOven && k.mode == game::Mode::Main)
            << n;
        // The noodles' cheese is the round-pan item's second child.
        const engine::Object* item = gm->Meat.at(0).get();
        ASSERT_TRUE(item && item->childCount() > 1) << n;
        EXPECT_EQ(item->get<game::SeparationCooking2>()->meat.get(), item->child(1)) << n;
        // Only the kitchens that draw whole dishes on an object of their own have one.
        const auto* dish = gm->Bugger.at(0)->get<game::Separation>();
        EXPECT_EQ(dish->isWholeDish(), k.later.plate == game::LaterPlate::WholeOnObject) << n;
    }
}

TEST(LaterScenes, PizzaNoodlesAndBurritoLookDifferentOnThePlateAndInTheBanner) {
    tools::Driver driver;
    engine::World& world = driver.app().world();
    struct Case {
        int kitchen;
        const char* main;
    };
    std::set<std::string> mains;
    for (const Case c : {Case{13, "Food/Pizza/"}, Case{38, "Food/Noodle/"}, Case{7, "Food/Burrito/"}}) {
        {
            engine::log::Capture quiet;
            ASSERT_TRUE(world.loadSceneNow(*game::scenes::levelScene(c.kitchen)));
        }
        const game::GameManage* gm = game::GameManage::instance.get();
        ASSERT_TRUE(gm);
        const auto& plate = *gm->Bugger.at(0)->get<game::Separation>();
        EXPECT_TRUE(firstLook(plate, game::Layer::meat).starts_with(c.main))
            << firstLook(plate, game::Layer::meat);
        EXPECT_TRUE(firstLook(*gm->Hotdog.at(0)->get<game::Separation>(), game::Layer::meat)
                        .starts_with("Food/Taco/"));
        // The order banner draws a first dish in the plate's pictures.
        engine::Object& icon = world.create("Icon");
        auto& drawn = icon.add<game::Separation>();
        engine::Object& meat = world.create("Meat", &icon);
        meat.add<engine::Image>();
        drawn.meat = engine::Ref<engine::Object>(meat);
        game::dressIcon(drawn, game::DishKind::Main1, gm);
        EXPECT_EQ(firstLook(drawn, game::Layer::meat), firstLook(plate, game::Layer::meat));
        mains.insert(firstLook(plate, game::Layer::meat));
    }
    EXPECT_EQ(mains.size(), 3u);
}

TEST(LaterScenes, BrokenRowsAreLeftOut) {
    layout_test::LayoutFolder folder;
    folder.write("later_kitchens.csv",
                 "kitchen,r,main\n"
                 "7,7,Burrito\n"
                 "7,7,Pizza\n"      // a second row of the same kitchen
                 "3,3,Burrito\n"    // a burrito kitchen
                 "seven,7,Pizza\n"  // no number
                 "8,8\n");          // short
    engine::log::Capture log;
    const auto rows = game::later::readSceneRows(game::layout::LayoutLoader(folder.path()));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kitchen, 7);
    EXPECT_EQ(rows[0].values.at("main"), "Burrito");
    EXPECT_EQ(log.count("row skipped"), 4);
}

}  // namespace
