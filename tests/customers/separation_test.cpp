// Dish and pan pictures: layers as state, whole-dish guards, resets on hide, checked level lookups, the
// cooking looks drawn on the sibling picture, and tints.
#include "game/customers/separation.h"

#include <gtest/gtest.h>

#include "customers/customer_scene.h"
#include "engine/log.h"

namespace {

using customers_test::addDishPicture;
using game::Layer;
using game::Separation;

struct LayerState {
    bool shown;
    std::string sprite;
    friend bool operator==(const LayerState&, const LayerState&) = default;
};
// Copies the visibility and sprite of each layer, so that two moments can be compared. It covers
// the indexed layers only; the whole-dish object has to be checked by name.
std::vector<LayerState> snapshot(const Separation& s) {
    std::vector<LayerState> out;
    for (int i = 0; i < game::kLayerCount; ++i) {
        const engine::Object& o = *s.layerObject(static_cast<Layer>(i));
        out.push_back({o.activeSelf(), o.get<engine::Image>()->sprite});
    }
    return out;
}

TEST(DishPicture, LayersAccumulateAndTheLastLevelDrawnWins) {
    engine::World world;
    Separation& dish = addDishPicture(world.create("Plate"));
    EXPECT_TRUE(dish.AddPlate(1));
    EXPECT_TRUE(dish.AddMeat(2));
    EXPECT_TRUE(dish.AddSauce(1));
    // The second sauce replaces the sprite of the first, since a layer holds one level at a time.
    EXPECT_TRUE(dish.AddSauce(3));
    EXPECT_TRUE(dish.shown(Layer::sauce));
    EXPECT_EQ(dish.sauce->get<engine::Image>()->sprite, "sauce3");
    EXPECT_TRUE(dish.topPartOfPlate->activeSelf());
    // The top part of the plate comes with the plate and has no bit of its own, so it does not
    // appear in the set.
    EXPECT_EQ(dish.activeLayers(), game::kPlateAndMeat | game::bit(Layer::sauce));
    for (Layer l : {Layer::tomato, Layer::salad, Layer::sauce2}) EXPECT_FALSE(dish.shown(l));
}

TEST(DishPicture, WholeDishIgnoresToppingsButShowsPlateAndWholeDish) {
    engine::World world;
    Separation& dish = addDishPicture(world.create("Plate"), true);
    const auto before = snapshot(dish);
    // Each topping call must return false and leave both sprites and visibility as they were. The
    // snapshot catches a call that refuses but has already changed something.
    for (auto op : {&Separation::AddMeat, &Separation::AddTomato, &Separation::AddSalad,
                    &Separation::AddSauce, &Separation::AddSauce2})
        EXPECT_FALSE((dish.*op)(2));
    EXPECT_EQ(snapshot(dish), before);
    dish.AddPlate(1);
    dish.ActualBurrito();
    EXPECT_TRUE(dish.plate->activeSelf());
    EXPECT_TRUE(dish.topPartOfPlate->activeSelf());
    EXPECT_TRUE(dish.actualBurrito->activeSelf());
}

TEST(DishPicture, HidingThePictureEmptiesAllEightObjectsAndDrawingWhileHiddenShowsLater) {
    engine::World world;
    engine::Object& root = world.create("Banner");
    engine::Object& icon = world.create("Icon", &root);
    Separation& dish = addDishPicture(icon, true);
    dish.AddPlate(1);
    dish.AddSalad(2);
    dish.ActualBurrito();
    // The parent is switched off, not the icon itself, so the reset must also happen when the
    // picture is hidden through its hierarchy.
    root.setActive(false);
    root.setActive(true);
    for (auto* o : {&dish.plate, &dish.meat, &dish.tomato, &dish.salad, &dish.sauce, &dish.sauce2,
                    &dish.actualBurrito, &dish.topPartOfPlate})
        EXPECT_FALSE((*o)->activeSelf()) << (*o)->name();

    // Drawn while hidden: marked shown, visible once the picture shows again.
    icon.setActive(false);
    dish.AddPlate(1);
    EXPECT_TRUE(dish.plate->activeSelf());
    // activeSelf is the object's own flag, while shown also depends on the parents. The layer is
    // therefore switched on but not shown until the icon is active again.
    EXPECT_FALSE(dish.shown(Layer::plate));
    icon.setActive(true);
    EXPECT_TRUE(dish.shown(Layer::plate));
}

TEST(DishPicture, LevelsOutsideTheTablesAreSkippedWithOneLine) {
    engine::World world;
    Separation& dish = addDishPicture(world.create("Plate"));
    // Two entries make 0 and 1 the valid levels, so level 3 is past the end; the -1 below tests
    // the other side. Both are refused with the layer left hidden.
    dish.sauceLvls = {"s0", "s1"};
    engine::log::Capture log;
    EXPECT_FALSE(dish.AddSauce(3));
    EXPECT_FALSE(dish.AddTomato(-1));
    EXPECT_FALSE(dish.sauce->activeSelf());
    EXPECT_FALSE(dish.tomato->activeSelf());
    EXPECT_EQ(log.count(engine::log::Level::Warn), 2);
    // A missing layer object is one line too, not a crash.
    dish.salad.reset();
    EXPECT_FALSE(dish.AddSalad(1));
    EXPECT_EQ(log.count(engine::log::Level::Warn), 3);
}

TEST(PanPicture, CookingLooksOnTheSiblingPictureAndTints) {
    engine::World world;
    engine::Object& item = world.create("PanItem");
    Separation& dish = addDishPicture(item, true);
    // Placed on the same object as the dish picture, whose layers it draws on; it has no layer
    // objects of its own here.
    auto& extra = item.add<game::SeparationExtraCooking>();
    // The tables are indexed by the level itself, so level 1 reads the second entry.
    extra.tomatoRawLvls = {"", "tomato-raw"};
    extra.tomatoBurntLvls = {"", "tomato-burnt"};
    EXPECT_TRUE(extra.TomatoRaw(1));  // also on a whole-dish picture
    EXPECT_TRUE(dish.tomato->activeSelf());
    EXPECT_TRUE(extra.TomatoBurn(1));
    EXPECT_EQ(dish.tomato->get<engine::Image>()->sprite, "tomato-burnt");
    // The plate has no cooking looks, so the call is refused.
    EXPECT_FALSE(extra.Draw(Layer::plate, game::CookStage::Raw, 1));
    dish.AddPlate(1);
    dish.ActualBurrito();
    item.setActive(false);
    // Layers drawn by the extra component are emptied on hide just like those drawn by the dish
    // itself.
    for (int i = 0; i < game::kLayerCount; ++i)
        EXPECT_FALSE(dish.layerObject(static_cast<Layer>(i))->activeSelf());
    EXPECT_FALSE(dish.actualBurrito->activeSelf());

    const engine::Color normal{1, 0.9f, 0.9f, 1}, burnt{0.2f, 0.2f, 0.2f, 1};
    for (bool colorOn : {true, false}) {
        engine::Object& pan = world.create("Pan");
        engine::Object& meat = world.create("meat", &pan);
        auto& image = meat.add<engine::Image>();
        // A grey that differs from both tints, so a colour left untouched cannot be mistaken for
        // one that was set.
        image.color = engine::Color{0.5f, 0.5f, 0.5f, 1};
        auto& cooking = pan.add<game::SeparationCooking>();
        cooking.meat = engine::Ref<engine::Object>(meat);
        cooking.meatRawLvls = cooking.meatCookedLvls = cooking.meatBurntLvls = {"", "one"};
        cooking.colorOn = colorOn;
        cooking.normalColor = normal;
        cooking.burntColor = burnt;
        const engine::Color untouched = image.color;
        cooking.MeatCooked(1);
        EXPECT_EQ(image.color, colorOn ? normal : untouched);
        cooking.MeatBurn(1);
        EXPECT_EQ(image.color, colorOn ? burnt : untouched);
        // Going back to raw after burning must also restore the normal tint, or a reused pan would
        // keep the burnt colour.
        cooking.MeatRaw(1);
        EXPECT_EQ(image.color, colorOn ? normal : untouched);
        // A pan picture keeps its look while hidden.
        pan.setActive(false);
        EXPECT_TRUE(meat.activeSelf());
    }
}

TEST(WholePictures, TablesAreReadWithCheckedIndexes) {
    engine::World world;
    auto& tables = world.create("Level").add<game::BurgersManualAddition>();
    // Row 0 is empty and row 1 holds two pictures. Index (1, 2) is past the end of a row and (3,
    // 0) past the end of the table, and each check is needed separately.
    tables.buns = {{}, {{"b1-0", "b1-1"}}};
    tables.drinkGlassLvls = {"", "glass1"};
    engine::log::Capture log;
    ASSERT_NE(tables.burrito(1, 1), nullptr);
    EXPECT_EQ(*tables.burrito(1, 1), "b1-1");
    EXPECT_EQ(tables.burrito(1, 2), nullptr);
    EXPECT_EQ(tables.burrito(3, 0), nullptr);
    EXPECT_EQ(tables.taco(1, 0), nullptr);
    EXPECT_EQ(*tables.drinkGlass(1), "glass1");
    EXPECT_EQ(tables.fries(1), nullptr);
    // One warning for each failed lookup: two for the burrito and one each for the taco and the
    // fries, whose tables were never filled.
    EXPECT_EQ(log.count(engine::log::Level::Warn), 4);
}

}  // namespace
