// The later kitchen's set-up, drag, drop, highlight and lock components come from a layout.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/kitchen/drag_food.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/ingredient_highlight.h"
#include "game/kitchen/later/food_manage7.h"
#include "game/kitchen/later/later_layout.h"
#include "kitchen/later_layout_text.h"

namespace {

// Builds a kitchen root with a set-up component and a lock component, plus children carrying
// highlight, drag and drop components, all from one layout text. It then compares the links those
// components hold with the objects found by path, so a renamed parameter or a factory that is not
// registered shows up here.
TEST(LaterSetUpLayoutTest, ComponentsAndTheirParametersComeFromTheLayout) {
    constexpr std::string_view kText = R"({"name": "Kitchen", "components": [
        {"type": "FoodManage7", "params": {"taco": "@Taco", "meat": "@Meat", "guacaole": "@Guacamole",
          "chilli": "@Chilli", "yorgurt": "@Yogurt", "MachineNacho": "@Machine", "NachoTable": "@Nacho",
          "salad": "@Salad"}},
        {"type": "ItemLockDish7", "params": {"itemLockBurrito": ["@LockB1", "@LockB2"],
          "itemLockTaco": ["@LockT0", "@LockT1", "@LockT2"]}}],
      "children": [
        {"name": "Taco", "components": [{"type": "AnimationNewMaterial7", "params": {"starUpgrade": "StarUpgrade"}}]},
        {"name": "Chilli", "components": [{"type": "DragFood7"}]},
        {"name": "Plate", "components": [{"type": "DropFood7"}]},
        {"name": "Meat"}, {"name": "Guacamole"}, {"name": "Yogurt"}, {"name": "Machine"}, {"name": "Nacho"},
        {"name": "Salad"}, {"name": "LockB1"}, {"name": "LockB2"}, {"name": "LockT0"}, {"name": "LockT1"},
        {"name": "LockT2"}]})";
    engine::World world;
    later_test::buildLaterLayout(world, kText);
    // A failed parse leaves the world without a Kitchen object, and the next line dereferences the
    // lookup.
    if (HasFatalFailure()) return;

    engine::Object& kitchen = *world.find("Kitchen");
    auto* setUp = kitchen.get<game::FoodManage7>();
    ASSERT_NE(setUp, nullptr);
    // The references stand in the text ahead of the children they name, yet they must end up
    // pointing at the built objects.
    EXPECT_EQ(setUp->taco.get(), world.find("Kitchen/Taco"));
    EXPECT_EQ(setUp->NachoTable.get(), world.find("Kitchen/Nacho"));
    EXPECT_EQ(setUp->salad.get(), world.find("Kitchen/Salad"));
    auto* locks = kitchen.get<game::ItemLockDish7>();
    ASSERT_NE(locks, nullptr);
    EXPECT_EQ(locks->itemLockBurrito.size(), 2u);
    // Index 2 is the last of three taco locks, so this checks that the list kept both its length
    // and its order.
    EXPECT_EQ(locks->itemLockTaco[2].get(), world.find("Kitchen/LockT2"));
    auto* highlight = world.find("Kitchen/Taco")->get<game::AnimationNewMaterial7>();
    ASSERT_NE(highlight, nullptr);
    // Without a leading "@" the value stays a plain name and is not resolved to an object.
    EXPECT_EQ(highlight->starUpgrade, "StarUpgrade");
    auto* drag = world.find("Kitchen/Chilli")->get<game::DragFood7>();
    ASSERT_NE(drag, nullptr);
    // The layout passes DragFood7 no parameters, so the 7 comes from the component's own side.
    EXPECT_EQ(drag->lesson, 7);
    EXPECT_NE(world.find("Kitchen/Plate")->get<game::DropFood7>(), nullptr);
}

}  // namespace
