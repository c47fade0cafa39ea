// The mini game round without a scene: level records from text, goals and moves counted down by whole
// touches, the end decided once, and the prizes.
#include "game/meta/minigame/round.h"

#include <gtest/gtest.h>

#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "support/fresh_game.h"

namespace {

using game::minigame::BlastData;
using game::minigame::Outcome;
using game::minigame::parseBlastData;
using game::minigame::RoundState;
using game::minigame::TouchResult;

// Feeds hand-made touch results to a round, so no board or scene is needed to check its rules.
// Text records become BlastData, start() loads one into a RoundState, and take() applies one
// TouchResult and returns the outcome. Once that outcome is no longer Playing, further touches
// change nothing. The prize tests work on saved counters, so their fixture starts a fresh game for
// each test and ends it afterwards.
TEST(BlastData, RecordsReadAsMovesGoalsAndCorruptedBricks) {
    EXPECT_EQ(parseBlastData("20,10,0,12,0"), (BlastData{20, {0, 10, 0, 12, 0}, 0}));
    EXPECT_EQ(parseBlastData(" 15, 0,0,0,30 ,4"), (BlastData{15, {0, 0, 0, 0, 30}, 4}));
    // An oversized sixth field does not fail the record: 500 is cut down to 81.
    EXPECT_EQ(parseBlastData("15,0,0,0,0,500")->corrupted, 81);
    // Five or six fields are required. Zero moves, a negative goal, a letter, a seventh field, an
    // empty field in the middle and a trailing comma each reject the whole record.
    for (const char* bad : {"", "20", "20,1,2,3", "0,1,1,1,1", "20,-1,0,0,0", "20,1,1,1,1,1,1", "20,a,0,0,0",
                            "20,1,,1,1", "20,1,1,1,1,"})
        EXPECT_FALSE(parseBlastData(bad)) << bad;
}

// A touch that took the board `moves` moves, with its total points and cleared bricks by colour.
TouchResult touch(int moves, int score, std::array<int, 5> bricks = {}) {
    TouchResult r;
    r.moves = moves;
    r.score = score;
    r.bricks = bricks;
    return r;
}

TEST(RoundState, GoalsAndMovesCountDownAndNeverBelowZero) {
    RoundState round;
    round.start({10, {0, 3, 0, 2, 0}});
    // Slot 0 holds the points and slots 1 to 4 the goals still open, so a new round starts with 0
    // in front of the level's goals.
    EXPECT_EQ(round.scores(), (std::array<int, 5>{0, 3, 0, 2, 0}));
    EXPECT_EQ(round.take(touch(1, 25, {0, 2, 5, 0, 1})), Outcome::Playing);
    // Goal 1 drops from 3 to 1. The 5 and 1 bricks cleared in slots 2 and 4 have no goal to lower,
    // so those slots stop at 0.
    EXPECT_EQ(round.scores(), (std::array<int, 5>{25, 1, 0, 2, 0}));
    EXPECT_EQ(round.movesNr(), 9);
    EXPECT_FALSE(round.gamePaused());
    // A touch that changed nothing (a lone brick, a refused touch) counts for nothing.
    EXPECT_EQ(round.take(touch(0, 25, {0, 1, 0, 2, 0})), Outcome::Playing);
    EXPECT_EQ(round.scores()[1], 1);
    EXPECT_EQ(round.movesNr(), 9);
}

TEST(RoundState, TheEndIsDecidedOnceAfterTheWholeTouch) {
    struct Case {
        const char* what;
        BlastData level;
        TouchResult last;
        Outcome outcome;
    };
    // Goals are judged before moves: a chain that spends 3 moves with 2 left still wins if it
    // meets every goal. A level without goals is won by its first touch.
    const Case cases[] = {
        {"goals met with moves left", {5, {0, 2, 0, 0, 0}}, touch(1, 4, {0, 2, 0, 0, 0}), Outcome::Won},
        {"a last move that meets the goals",
         {1, {0, 2, 0, 0, 0}},
         touch(1, 4, {0, 2, 0, 0, 0}),
         Outcome::Won},
        {"a chain spending more moves than are left and meeting the goals",
         {2, {0, 9, 9, 0, 0}},
         touch(3, 200, {0, 9, 12, 0, 0}),
         Outcome::Won},
        {"a last move that leaves a goal", {1, {0, 2, 1, 0, 0}}, touch(1, 4, {0, 2, 0, 0, 0}), Outcome::Lost},
        {"a level without goals", {5, {}}, touch(1, 4), Outcome::Won},
        {"a chain that runs the moves out",
         {2, {0, 5, 0, 0, 0}},
         touch(4, 100, {0, 1, 0, 0, 0}),
         Outcome::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundState round;
        round.start(c.level);
        EXPECT_EQ(round.take(c.last), c.outcome);
        EXPECT_TRUE(round.gamePaused());
        // The last case spends 4 moves with only 2 left, and the counter must not show a negative
        // number.
        EXPECT_GE(round.movesNr(), 0);
        // Whatever comes after the end changes nothing.
        const auto scores = round.scores();
        EXPECT_EQ(round.take(touch(1, 999, {0, 9, 9, 9, 9})), c.outcome);
        EXPECT_EQ(round.scores(), scores);
    }
}

class Prizes : public ::testing::Test {
  protected:
    std::unique_ptr<platform::Store> store = testing_support::startFreshGame();
    void TearDown() override { testing_support::endGame(); }
};

TEST_F(Prizes, EachKindPaysItsAmountAndAnUnknownKindPaysGems) {
    using game::GameConstan;
    struct Case {
        int type;
        int (*count)();
        int amount;
    };
    for (const Case c :
         {Case{0, &GameConstan::GetGem, 2}, Case{2, &GameConstan::GetNumberNotFire, 1},
          Case{3, &GameConstan::GetNumberDoubleCoin, 1}, Case{4, &GameConstan::GetNumberFastCook, 1},
          Case{-1, &GameConstan::GetGem, 2}, Case{9, &GameConstan::GetGem, 2}}) {
        const auto& prize = game::minigame::prizeOf(c.type);
        EXPECT_EQ(prize.amount, c.amount) << c.type;
        // The grant is measured as a difference, so the test does not depend on what a fresh game
        // starts with.
        const int before = c.count();
        prize.grant(prize.amount);
        EXPECT_EQ(c.count(), before + c.amount) << c.type;
    }
}

TEST_F(Prizes, CupcakesStopAtTheMaximumButStillShowThree) {
    // One below the limit: 24 + 3 would be 27, but the stored count stops at 25 while the prize
    // still reports 3.
    store->setInt(game::keys::kNumberCupCake, 24);
    const auto& prize = game::minigame::prizeOf(1);
    EXPECT_EQ(prize.amount, 3);
    prize.grant(prize.amount);
    EXPECT_EQ(store->getInt(game::keys::kNumberCupCake), 25);
}

}  // namespace
