// The later kitchen's factories read stations, tiles and clocks from a layout.
#include "game/kitchen/later/later_layout.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/serving/later_tile.h"
#include "kitchen/later_layout_text.h"

namespace {

// Parses one kitchen layout from text, builds it into an engine world, then looks objects up by
// path to check that the parameters became enum values, numbers, sprite names and object links on
// the buttons, tiles and clocks. The oven and the pan carry the same button component and differ
// in FoodID and in which index parameter they fill. All expectations read the world from that
// single build, so the test stops early if the build fails.
TEST(LaterLayoutTest, StationsTilesAndClocksComeFromTheLayout) {
    constexpr std::string_view kText = R"({"name": "Kitchen", "children": [
      {"name": "Oven1", "components": [
        {"type": "DragButton7", "params": {"FoodID": "PizzaPreOven", "PreOvenID": 1, "burrito": "@./Pizza"}},
        {"type": "DragOderFood7", "params": {"_listFoodOrder": "PizzaPreOvenOrder", "burger": "@./Pizza"}}],
       "children": [{"name": "Pizza"}]},
      {"name": "Pan2", "components": [
        {"type": "DragButton7", "params": {"FoodID": "PanBurrito", "PanMeatID": 2, "burrito": "@./Item"}}],
       "children": [{"name": "Item"}, {"name": "Clock", "components": [{"type": "TimeCooking7",
         "params": {"_foodOption": "Burrito", "_timeNum": 4, "idClock": 2, "img": "@../Item",
                    "burnFace": ["c2", "c2e", "c2f"]}}]}]},
      {"name": "Cup", "components": [
        {"type": "DragOderFood7", "params": {"_listFoodOrder": "Coke", "glass": "@./Glass", "clock": "@./Clock"}}],
       "children": [{"name": "Glass", "image": {"sprite": "glass"}},
                    {"name": "Clock", "components": [{"type": "TimeCooking7", "params": {"_foodOption": "Coke"}}]}]},
      {"name": "Yogurt", "components": [{"type": "DragButton7", "params": {"FoodID": "Yorgurt"}}]}]})";
    engine::World world;
    later_test::buildLaterLayout(world, kText);
    // An ASSERT in the helper returns from the helper alone, so without this check the lookups
    // below would dereference objects that were never built.
    if (HasFatalFailure()) return;

    auto* oven = world.find("Kitchen/Oven1")->get<game::DragButton7>();
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(oven->FoodID, game::later::Function::PizzaPreOven);
    EXPECT_EQ(oven->PreOvenID, 1);
    EXPECT_EQ(oven->burrito.get(), world.find("Kitchen/Oven1/Pizza"));
    // Two components on one object each resolve "@./Pizza" for themselves and must reach the same
    // child.
    EXPECT_EQ(world.find("Kitchen/Oven1")->get<game::DragOderFood7>()->burger.get(), oven->burrito.get());
    auto* pan = world.find("Kitchen/Pan2")->get<game::DragButton7>();
    EXPECT_EQ(pan->FoodID, game::later::Function::PanBurrito);
    EXPECT_EQ(pan->PanMeatID, 2);
    auto* clock = world.find("Kitchen/Pan2/Clock")->get<game::TimeCooking7>();
    EXPECT_FLOAT_EQ(clock->_timeNum, 4);
    EXPECT_EQ(clock->idClock, 2);
    // "@../Item" climbs from the clock to the pan first, so it names the clock's sibling.
    EXPECT_EQ(clock->img.get(), world.find("Kitchen/Pan2/Item"));
    EXPECT_EQ(clock->clock2.full, "c2f");
    EXPECT_EQ(world.find("Kitchen/Oven1")->get<game::DragOderFood7>()->_listFoodOrder,
              game::DragOderFood7::ListFood::PizzaPreOvenOrder);
    auto* cup = world.find("Kitchen/Cup")->get<game::DragOderFood7>();
    EXPECT_EQ(cup->_listFoodOrder, game::DragOderFood7::ListFood::Coke);
    EXPECT_EQ(cup->clock.get(), world.find("Kitchen/Cup/Clock"));
    EXPECT_NE(cup->glass.get(), nullptr);
    EXPECT_EQ(world.find("Kitchen/Cup/Clock")->get<game::TimeCooking7>()->_foodOption,
              game::TimeCooking7::FoodOption::Coke);
    // The layout text spells this value "Yorgurt", so the factory has to accept that spelling for
    // Function::Yogurt.
    EXPECT_EQ(world.find("Kitchen/Yogurt")->get<game::DragButton7>()->FoodID, game::later::Function::Yogurt);
}

}  // namespace
