// The player's choice on looks made up by hand in restaurant 3's kitchen: what comes first, how a topping
// that lands on the first plate is judged, the customer nearest to leaving, offers and the bin.
#include "autoplay/player.h"

#include <gtest/gtest.h>

#include "autoplay/player_fixture.h"
#include "engine/world.h"
#include "game/kitchen/burrito_kitchen.h"

namespace {

using autoplay::PanStage;
using autoplay::Phase;
using autoplay::Recipes;
using F = game::burrito::Function;

// The fixture plays restaurant 3: 10001 a plain burrito, 10002 with cheese, 10006 cheese and chilli, 10012
// cheese, chilli and salad; 10062 the drink.
using autoplay_test::Kitchen;

TEST_F(Kitchen, AnItemAboutToBurnComesBeforeServing) {
    station(F::Burrito);
    pan(PanStage::Cooked, 1.0f);
    plate(0, 10002);
    plate(1, 0);
    wants(0, {10002, 0, 0}, 0.5f);
    EXPECT_EQ(pick(), "pan");
    screen.pans.back().secondsLeft = 4;
    EXPECT_EQ(pick(), "plate 0") << "a wanted dish goes out before an item with time to spare";
}

TEST_F(Kitchen, AToppingForAPlateBehindOthersIsPressedThroughThem) {
    // The salad lands on the plain burritos first; only the third press reaches the plate that needs it.
    station(F::Cheese);
    station(F::Chilli);
    station(F::Salad);
    plate(0, 10001);
    plate(1, 10001);
    plate(2, 10006);
    wants(0, {10012, 0, 0}, 0.6f);
    EXPECT_EQ(pick(), "station 12");
}

TEST_F(Kitchen, TheCustomerNearestToLeavingComesFirst) {
    // The cheese burrito on the plate is what the patient customer wants; the impatient one needs chilli
    // on it as well, so the plate stays for that press instead of going out.
    station(F::Cheese);
    station(F::Chilli);
    plate(0, 10002);
    wants(0, {10006, 0, 0}, 0.1f);
    wants(1, {10002, 0, 0}, 0.9f);
    EXPECT_EQ(pick(), "station 10");
    screen.customers[0].patience = 0.95f;
    EXPECT_EQ(pick(), "plate 0");
}

TEST_F(Kitchen, OffersAreDeclinedAndBurntItemsBinnedOnlyWhereThatIsAllowed) {
    screen.phase = Phase::Offer;
    screen.decline = make("NoThanks");
    EXPECT_EQ(pick(), "NoThanks");
    screen.phase = Phase::Playing;
    pan(PanStage::Burnt, 0);
    EXPECT_EQ(pick(true), "pan");
    EXPECT_EQ(pick(false), "nothing") << "a level lost on a binned item keeps the burnt one";
}

TEST_F(Kitchen, PansAreFilledOnlyForPlatesThatWillTakeTheirItems) {
    const auto raw = station(F::Burrito);
    const auto plates = station(F::Dish2);
    pan(PanStage::Free, 0);
    plate(0, 10001);  // a plain burrito nobody wants yet
    EXPECT_EQ(pick(), "nothing") << "the one plate is taken and no one waits for it";
    screen.plates.back() = {screen.plates.back().object, 0, 0, Recipes::kNoPlate, 0};
    EXPECT_EQ(pick(), raw.get()->name()) << "an item ahead for the empty slot";
    screen.pans.back().stage = PanStage::Raw;
    EXPECT_EQ(pick(), plates.get()->name()) << "and the plate it will go on";
}

}  // namespace
