// A station's report moves the level's counts and applies the level's fail conditions: a penalty never
// takes the coins below zero, a served dish or like counts once, and food in the bin or burnt on a pan
// loses the level at once only where that is the level's fail condition.
#include "game/level/station_report.h"

#include <gtest/gtest.h>

#include "game/level/level_flags.h"
#include "game/state/game_setting.h"
#include "support/fresh_game.h"

namespace {

using game::GameSetting;
using game::GoalMoved;
using game::StationReport;

struct Case {
    const char* name;
    int finishType;
    int coinsBefore;
    StationReport report;
    int coins, dishes, likes;
    bool lost;
};

TEST(StationReport, TheLevelKeepsTheCountsAndItsFailConditions) {
    const Case cases[] = {
        {"penalty", 1, 10, {.coins = -3}, 7, 0, 0, false},
        {"penalty stops at zero", 1, 2, {.coins = -3}, 0, 0, 0, false},
        {"coin goal", 1, 4, {.coins = 5, .goal = GoalMoved::Coins}, 9, 0, 0, false},
        {"dish", 4, 4, {.coins = 5, .goal = GoalMoved::Dishes}, 9, 1, 0, false},
        {"like", 3, 4, {.coins = 5, .goal = GoalMoved::Likes}, 9, 0, 1, false},
        {"order without a like", 3, 4, {.coins = 5}, 9, 0, 0, false},
        {"bin where the bin fails", 7, 10, {.coins = -3, .thrownAway = true}, 7, 0, 0, true},
        {"bin where burning fails", 6, 10, {.coins = -3, .thrownAway = true}, 7, 0, 0, false},
        {"burnt where burning fails", 6, 10, {.burnt = true}, 10, 0, 0, true},
        {"burnt where the bin fails", 7, 10, {.burnt = true}, 10, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto store = testing_support::startFreshGame();
        GameSetting::data().isFinish = c.finishType;
        GameSetting::Current_Coins = c.coinsBefore;
        game::reportToLevel(nullptr, c.report);
        EXPECT_EQ(GameSetting::Current_Coins, c.coins) << c.name;
        EXPECT_EQ(GameSetting::Current_NrDishes, c.dishes) << c.name;
        EXPECT_EQ(GameSetting::Current_NrLikes, c.likes) << c.name;
        EXPECT_EQ(game::LevelFlags::data().errorPlay, c.lost) << c.name;
        testing_support::endGame();
    }
}

}  // namespace
