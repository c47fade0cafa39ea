// A served dish of the later kitchen flies to its customer drawn with the kitchen's station levels: the
// layered dishes, the whole pictures, the seasonal restaurants' drinks, the side from its basket, and the
// tile scale of the kitchens that keep it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/customers/dish_ids.h"
#include "game/level/effects/level_effects.h"
#include "kitchen/later_scene.h"

namespace {

using game::Layer;
using namespace later_test;

class LaterFlight : public later_test::LaterTest {
  protected:
    // Serves dish `code` of the kitchen from burrito or taco tile 0 (a side from basket 0) and returns
    // the flight on its way to the customer.
    engine::Object* serve(int code, DragOderFood7& tile) {
        const int id = game::GetCurId(*gm) + code;
        tile.idFood = id;
        guest = &customer({id, 0, 0});
        tile.Tap();
        EXPECT_EQ(guest->idFood[0], 0) << code;
        const engine::Object* holder = code == 63 ? tile.object().parent() : &tile.object();
        for (std::size_t c = holder->childCount(); c-- > 0;)
            if (engine::Object* o = holder->child(c); o->get<game::MoveOrder>()) return o;
        return nullptr;
    }
    static std::map<Layer, std::string> shownLayers(const engine::Object& flight) {
        std::map<Layer, std::string> out;
        const auto* dish = flight.get<game::Separation>();
        for (const Layer l :
             {Layer::plate, Layer::meat, Layer::tomato, Layer::salad, Layer::sauce, Layer::sauce2})
            if (const engine::Object* o = dish->layerObject(l).get(); o && o->activeSelf())
                out[l] = o->get<engine::Image>()->sprite;
        return out;
    }
    game::PlayerController* guest = nullptr;
};

TEST_F(LaterFlight, LayeredDishesShowTheirToppingsAtTheKitchensLevels) {
    struct Case {
        int kitchen;
        bool taco;
        int code;
        std::map<Layer, std::string> layers;
    };
    const Case cases[]{
        // Every topping: cheese on the sauce, chilli on the second sauce, yogurt as tomato, salad.
        {12,
         false,
         16,
         {{Layer::plate, "plate1"},
          {Layer::meat, "meat1"},
          {Layer::sauce, "sauce2"},
          {Layer::sauce2, "sauce23"},
          {Layer::tomato, "tomato1"},
          {Layer::salad, "salad2"}}},
        // Restaurant 11's guacamole stands in the tomato place of a salad burrito.
        {11,
         false,
         8,
         {{Layer::plate, "plate1"},
          {Layer::meat, "meat1"},
          {Layer::tomato, "tomato3"},
          {Layer::salad, "salad2"}}},
        // Restaurant 18's burritos fly as plate and main item only.
        {18, false, 16, {{Layer::plate, "plate1"}, {Layer::meat, "meat1"}}},
        {10,
         true,
         34,
         {{Layer::plate, "plate1"},
          {Layer::meat, "meat2"},
          {Layer::sauce, "sauce3"},
          {Layer::tomato, "tomato3"}}},
        {25, true, 34, {{Layer::plate, "plate1"}, {Layer::meat, "meat2"}, {Layer::sauce, "sauce3"}}},
    };
    for (const Case& c : cases) {
        reloadAs(c.kitchen);
        game::KitchenSettings& s = game::GameSetting::kitchen(c.kitchen);
        s.Cheese2Up = 2;
        s.ChilliUp = 3;
        s.YogurtUp = 1;
        s.SaladUp = 2;
        s.GuacamoleUp = 3;
        s.Meat2Up = 2;
        s.TacoUp = 3;
        game::GameSetting::MeatUp = 1;
        engine::Object* flight = serve(c.code, tile(!c.taco, 0));
        ASSERT_NE(flight, nullptr) << c.kitchen;
        EXPECT_EQ(shownLayers(*flight), c.layers) << c.kitchen << " code " << c.code;
        EXPECT_EQ(flight->get<game::MoveOrder>()->_target.get(), &guest->object());
    }
}

TEST_F(LaterFlight, WholePictureDishesTakeTheirPicture) {
    // Restaurant 18's taco by its taco level, entries from code 31.
    reloadAs(18);
    game::GameSetting::kitchen(18).TacoUp = 2;
    engine::Object* taco = serve(33, tile(false, 0));
    ASSERT_NE(taco, nullptr);
    EXPECT_EQ(taco->get<engine::Image>()->sprite, "taco2_2");
    // Restaurant 21's burrito on the flight's own image, by the yogurt level; no plate.
    reloadAs(21);
    game::GameSetting::kitchen(21).YogurtUp = 3;
    engine::Object* burrito = serve(5, tile(true, 0));
    ASSERT_NE(burrito, nullptr);
    EXPECT_EQ(burrito->get<engine::Image>()->sprite, "burrito3_5");
    EXPECT_TRUE(shownLayers(*burrito).empty());
    // Restaurant 26's on the dish's whole-dish object, which shows.
    reloadAs(26);
    game::GameSetting::kitchen(26).YogurtUp = 2;
    engine::Object* onObject = serve(5, tile(true, 0));
    ASSERT_NE(onObject, nullptr);
    const engine::Object& whole = *onObject->get<game::Separation>()->actualBurrito;
    EXPECT_TRUE(whole.activeSelf());
    EXPECT_EQ(whole.get<engine::Image>()->sprite, "burrito2_5");
}

TEST_F(LaterFlight, DrinksSidesAndScales) {
    // A seasonal restaurant's drink flies plain; the side starts from its basket, not from the tap.
    reloadAs(game::kKitchenEaster);
    engine::Object* drink = serve(62, tile(true, 0));
    ASSERT_NE(drink, nullptr);
    EXPECT_TRUE(shownLayers(*drink).empty());
    engine::Object& basketTile = *gm->Fried[0];
    basketTile.localPosition = {40, 50, 0};
    engine::Object* side = serve(63, basket(0));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->localPosition, basketTile.localPosition);
    EXPECT_EQ(shownLayers(*side), (std::map<Layer, std::string>{{Layer::meat, "meat1"}}));

    // Restaurants 38 to 40 keep the tile's scale for the flight and for the plates' pop.
    for (const int r : {38, 10}) {
        reloadAs(r);
        engine::Object& t = *gm->ListDish_Bugger[0];
        t.localScale = {0.8f, 0.8f, 1};
        t.setActive(true);
        wait(0.02);
        EXPECT_EQ(tile(true, 0).initialScale, r == 38 ? t.localScale : engine::Vec3{}) << r;
        engine::Object* flight = serve(2, tile(true, 0));
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->localScale, r == 38 ? t.localScale : engine::Vec3::one()) << r;
    }
}

}  // namespace
