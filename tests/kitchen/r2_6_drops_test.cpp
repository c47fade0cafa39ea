// Topping drops on plates: a drop makes exactly the change a tap of that topping makes to that plate, on
// the plate it was dropped on; restaurants 5 and 6 ignore drops; unknown names do nothing.
#include <gtest/gtest.h>

#include "game/kitchen/topping_drops.h"
#include "kitchen/r2_6_scene.h"

namespace {

using namespace kitchen_test;
using game::burrito::DropTopping;
using game::burrito::Row;
using game::burrito::ToppingDrop;

class BurritoDropTest : public KitchenTest {
  protected:
    ToppingDrop& dropTarget(const std::string& plateName) {
        engine::Object& plate = world->create(plateName, &gm->object());
        return game::burrito::addForRestaurant<game::burrito::DropOf, ToppingDrop>(plate, restaurant);
    }
    struct Plates {
        std::array<int, 3> burrito, taco;
        std::array<int, 3> burritoIds, tacoIds;
        bool operator==(const Plates&) const = default;
    };
    Plates plates() {
        Plates p{};
        for (int i = 0; i < 3; ++i) {
            p.burrito[i] = burritoState(i);
            p.taco[i] = tacoState(i);
            p.burritoIds[i] = tile(true, i).idFood;
            p.tacoIds[i] = tile(false, i).idFood;
        }
        return p;
    }
    // Two plain burritos and two meat tacos, the second of each gets the drops.
    void setUpPlates(int r) {
        build(r);
        cookBurrito();
        cookBurrito();
        cookTaco();
        cookTaco();
    }
};

TEST_F(BurritoDropTest, ADropIsTheTapOfThatToppingOnThatPlate) {
    const std::pair<const char*, Function> toppings[] = {{"btnSalad", Function::Salad},
                                                         {"btnChilli", Function::Chilli},
                                                         {"btnYogurt", Function::Yogurt},
                                                         {"btnGuacaole", Function::Guacamole}};
    for (int r = 2; r <= 4; ++r) {
        for (const auto& [dragged, kind] : toppings) {
            // The tap changes the first plate that takes it; the same drop on "btnDish1" / "btnDish2" must
            // match.
            restart();
            setUpPlates(r);
            tap(kind);
            const Plates tapped = plates();
            restart();
            setUpPlates(r);
            dropTarget("btnDish1").Drop(dragged);
            dropTarget("btnDish2").Drop(dragged);
            EXPECT_EQ(plates(), tapped) << "restaurant " << r << " " << dragged;
        }
    }
}

TEST_F(BurritoDropTest, DropsReachTheNamedPlateOnly) {
    setUpPlates(3);
    // Salad then chilli, chilli then salad on burrito slot 1: both end on one dish, slot 0 untouched.
    auto& second = dropTarget("btnDish3");
    second.onStart();
    EXPECT_TRUE(second.Drop("btnChilli"));
    EXPECT_TRUE(second.Drop("btnSalad"));
    EXPECT_FALSE(second.Drop("btnSalad"));
    EXPECT_EQ(tile(true, 1).idFood, 10010);
    EXPECT_EQ(burritoState(0), 2);
    // "btnDish4" is taco slot 1.
    EXPECT_TRUE(dropTarget("btnDish4").Drop("btnGuacaole"));
    EXPECT_EQ(tacoState(1), 4);
    EXPECT_EQ(tacoState(0), 2);
    // Unknown plates and toppings, and a taco topping on a burrito, change nothing.
    const auto before = plates();
    EXPECT_FALSE(dropTarget("btnDish9").Drop("btnSalad"));
    EXPECT_FALSE(dropTarget("btnDish1").Drop("btnCheese"));
    EXPECT_FALSE(dropTarget("btnDish1").Drop("btnGuacaole"));
    EXPECT_FALSE(dropTarget("btnDish2").Drop("btnSalad"));
    EXPECT_EQ(plates(), before);
}

TEST_F(BurritoDropTest, RestaurantsFiveAndSixIgnoreDrops) {
    for (int r : {5, 6}) {
        restart();
        setUpPlates(r);
        const auto before = plates();
        for (const char* dragged : {"btnSalad", "btnChilli", "btnYogurt", "btnGuacaole"}) {
            dropTarget("btnDish1").Drop(dragged);
            dropTarget("btnDish2").Drop(dragged);
        }
        EXPECT_EQ(plates(), before) << r;
    }
}

}  // namespace
