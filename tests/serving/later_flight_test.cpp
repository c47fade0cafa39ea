// A served dish of the later kitchen flies to its customer as its plate, cup or basket showed it: the
// layered dishes, the whole pictures, the drinks, the side from its basket, and the tile scale of the
// kitchens that keep it.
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

TEST_F(LaterFlight, TheDishFliesAsItsPlateShowsIt) {
    // Whatever the kitchen, the flight is a copy of what the plate showed at the tap: the layered dishes
    // whose toppings no fixed table may contradict (codes 8, 9 and 12), the whole pictures on the plate's
    // own image or on its whole-dish object, a whole taco.
    struct Case {
        int kitchen;
        bool taco;
        int code;
        std::map<Layer, std::string> layers;  // what the plate shows
        std::string own;                      // the plate's own picture
        std::string whole;                    // its whole-dish object's, when shown
    };
    const Case cases[]{
        {12,
         false,
         8,
         {{Layer::plate, "plate1"},
          {Layer::meat, "meat1"},
          {Layer::sauce, "sauce2"},
          {Layer::salad, "salad2"}},
         "",
         ""},
        {12,
         false,
         9,
         {{Layer::plate, "plate1"},
          {Layer::meat, "meat1"},
          {Layer::sauce2, "sauce23"},
          {Layer::tomato, "tomato1"}},
         "",
         ""},
        {18,
         false,
         12,
         {{Layer::plate, "plate1"},
          {Layer::meat, "meat1"},
          {Layer::sauce, "sauce2"},
          {Layer::sauce2, "sauce23"},
          {Layer::salad, "salad2"}},
         "",
         ""},
        {10,
         true,
         34,
         {{Layer::plate, "plate1"},
          {Layer::meat, "meat2"},
          {Layer::sauce, "sauce3"},
          {Layer::tomato, "tomato3"}},
         "",
         ""},
        {21, false, 5, {}, "burrito3_5", ""},
        {18, true, 32, {}, "taco2_2", ""},
        {26, false, 5, {{Layer::plate, "plate1"}}, "", "burrito2_5"},
    };
    for (const Case& c : cases) {
        reloadAs(c.kitchen);
        engine::Object& plate = *(c.taco ? gm->Hotdog : gm->Bugger)[0];
        plate.setActive(true);
        auto& dish = *plate.get<game::Separation>();
        for (const auto& [layer, sprite] : c.layers) {
            dish.Add(layer, 1);
            dish.layerObject(layer)->get<engine::Image>()->sprite = sprite;
        }
        plate.get<engine::Image>()->sprite = c.own;
        if (!c.whole.empty()) {
            dish.actualBurrito->get<engine::Image>()->sprite = c.whole;
            dish.ActualBurrito();
        }
        engine::Object* flight = serve(c.code, tile(!c.taco, 0));
        ASSERT_NE(flight, nullptr) << c.kitchen;
        EXPECT_EQ(shownLayers(*flight), c.layers) << c.kitchen << " code " << c.code;
        EXPECT_EQ(flight->get<engine::Image>()->sprite, c.own) << c.kitchen << " code " << c.code;
        const engine::Object& whole = *flight->get<game::Separation>()->actualBurrito;
        EXPECT_EQ(whole.activeSelf(), !c.whole.empty()) << c.kitchen;
        if (!c.whole.empty()) {
            EXPECT_EQ(whole.get<engine::Image>()->sprite, c.whole);
        }
        EXPECT_EQ(flight->get<game::MoveOrder>()->_target.get(), &guest->object());
    }
}

TEST_F(LaterFlight, DrinksSidesAndScales) {
    // The drink flies as its glass, the side as its basket, which it starts from, not from the tap.
    for (const int n : {game::kKitchenEaster, 18, game::kKitchenInfinity}) {
        reloadAs(n);
        DragOderFood7& cup = *gm->Soda->get<DragOderFood7>();
        cup.glass->sprite = "fullGlass";
        engine::Object* drink = serve(62, cup);
        ASSERT_NE(drink, nullptr) << n;
        EXPECT_TRUE(shownLayers(*drink).empty());
        EXPECT_EQ(drink->get<engine::Image>()->sprite, "fullGlass") << n;
        engine::Object& basketTile = *gm->Fried[0];
        basketTile.localPosition = {40, 50, 0};
        engine::Object* side = serve(63, basket(0));
        ASSERT_NE(side, nullptr) << n;
        EXPECT_EQ(side->localPosition, basketTile.localPosition);
        EXPECT_EQ(side->get<engine::Image>()->sprite, "nachos") << n;
    }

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
