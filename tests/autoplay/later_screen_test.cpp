// What the player's eyes read off the later kitchen, against taps on its stations: pre-oven slots from
// empty to a sauced dish, the pan it bakes on with its dish, plates by the state their pictures show, and
// noodles waiting for their cheese.
#include <gtest/gtest.h>

#include "autoplay/screen.h"
#include "kitchen/later_scene.h"

namespace {

using autoplay::PanStage;
using autoplay::Recipes;
using namespace later_test;

class LaterEyes : public later_test::LaterTest {
  protected:
    // The eyes open on the first look, once a kitchen has been built, and are kept for later
    // looks; a test that moves on to another kitchen has to reset them first.
    autoplay::Screen look() {
        if (!eyes) eyes = autoplay::Eyes::open(*world);
        return eyes->look();
    }
    // The result points into the screen passed in, so with a temporary look it is good only until
    // the end of that expression.
    const autoplay::PanView& roundPan(const autoplay::Screen& s) {
        for (const auto& p : s.pans)
            if (p.row == 0) return p;
        throw std::runtime_error("no round pan");
    }
    std::optional<autoplay::Eyes> eyes;
};

TEST_F(LaterEyes, APizzaFromThePreOvenToItsPlate) {
    build(13);
    ASSERT_TRUE(loaded);
    auto s = look();
    ASSERT_TRUE(eyes);
    EXPECT_TRUE(eyes->recipes().bakes());
    ASSERT_EQ(s.ovens.size(), 3u);
    EXPECT_EQ(s.ovens[0].state, Recipes::kNoPlate);
    EXPECT_EQ(roundPan(s).stage, PanStage::Free);
    tap(F::Burrito);
    tap(F::Yogurt);
    s = look();
    const int sauced = *eyes->recipes().after(static_cast<int>(F::Yogurt), Recipes::kFirstDish);
    EXPECT_EQ(s.ovens[0].state, sauced);
    // Kept before the press because the slot empties; the same id is then followed onto the pan
    // and the plate.
    const int pizza = s.ovens[0].dish;
    EXPECT_EQ(eyes->recipes().stateOf(pizza), sauced);
    oven(0).Tap();
    s = look();
    EXPECT_EQ(s.ovens[0].state, Recipes::kNoPlate);
    EXPECT_EQ(roundPan(s).stage, PanStage::Raw);
    EXPECT_EQ(roundPan(s).dish, pizza);
    cooked(true);
    // The plate goes out before the pan is emptied, so the pizza has somewhere to land.
    tap(F::Dish2);
    s = look();
    EXPECT_EQ(roundPan(s).stage, PanStage::Cooked);
    ASSERT_FALSE(s.plates.empty());
    EXPECT_EQ(s.plates[0].state, Recipes::kEmptyPlate) << "a plate shows even while its tile hides";
    takeCooked(true);
    s = look();
    EXPECT_EQ(s.plates[0].state, sauced);
    EXPECT_EQ(s.plates[0].dish, pizza);
    EXPECT_EQ(roundPan(s).stage, PanStage::Free);
}

TEST_F(LaterEyes, NoodlesWaitForTheirCheeseAndBunPlatesForTheirBun) {
    build(38);
    tap(F::Burrito);
    EXPECT_EQ(roundPan(look()).stage, PanStage::Raw);
    // Set by hand in place of cooking the first stage; the pan then reads as Topping until the
    // cheese sends it back to Raw.
    pan(true, 0).CheeseComplete = true;
    EXPECT_EQ(roundPan(look()).stage, PanStage::Topping);
    tap(F::Cheese);
    EXPECT_EQ(roundPan(look()).stage, PanStage::Raw);
    restart();
    eyes.reset();
    build(26);
    tap(F::Dish2);
    const auto s = look();
    ASSERT_FALSE(s.plates.empty());
    // State 100 is a set-out plate still without its bun, so it refuses the cooked item; the bun
    // would turn it into state 1.
    EXPECT_EQ(s.plates[0].state, 100);
    EXPECT_FALSE(eyes->recipes().takesCooked(0, 100));
}

}  // namespace
