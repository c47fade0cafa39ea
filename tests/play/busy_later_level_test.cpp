// The busy later kitchen the frame bench measures is as busy as it says: four customers waiting, every
// pan cooking, every pre-oven slot holding a dish, the side machine running and the cups filling.
#include "play/busy_later_level.h"

#include <gtest/gtest.h>

#include "game/serving/time_cooking7.h"

namespace {

int held(const game::StateTable& table) {
    int n = 0;
    for (const auto& [key, state] : table) n += state != 0;
    return n;
}

TEST(BusyLaterLevel, EveryPanSlotMachineAndCupIsInUse) {
    busy_later::BusyLaterLevel level;
    ASSERT_TRUE(level.start());
    const game::GameManage* gm = game::GameManage::instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(level.waitingCustomers(), 4);
    EXPECT_EQ(held(gm->SetState_Round_Pan), 3);
    EXPECT_EQ(held(gm->SetState_Square_Pan), 3);
    EXPECT_EQ(held(gm->SetStatePizzaPreOven), 3);
    EXPECT_EQ(game::GameManage::readState(gm->StateMachine, "Machine"), 1);
    int filling = 0;
    for (const game::TimeCooking7* clock : level.world.findObjectsOfType<game::TimeCooking7>(false))
        filling += clock->_foodOption == game::serving::CookingClock::FoodOption::Coke;
    EXPECT_GT(filling, 0) << "a drink cup's clock runs";
}

}  // namespace
