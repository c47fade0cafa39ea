// Saturating counters: the shared addition, and every adder of the global state with its counter stored at
// the limit, so a long-lived or corrupt save never wraps a count.
#include "game/state/counters.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "state_fixture.h"

namespace {

using game::GameConstan;
namespace keys = game::keys;
namespace state = game::state;

// Checks that counters stop at their limits instead of wrapping round. The shared addition is
// tested first with explicit limits. Then a table of adders is run against the store: a row writes
// its counter at an extreme value, calls one adder and reads the same key back. Rows with an
// in-memory copy must end with the same number in both places. Store and state are emptied between
// rows, because many rows use the same keys.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingAdd, StopsAtTheLimitsAndBringsBackAValueOutsideThem) {
    struct Case {
        int value;
        // The amount is 64 bits wide because a negated int may not fit in an int: taking away kMin
        // means adding 2147483648, one more than kMax.
        std::int64_t amount;
        int lowest, highest, want;
    };
    // The sum is formed first and limited afterwards. 2147483647 plus -2147483648 is -1 and passes
    // through, 20 + 30 = 50 is cut to 25, and 3 - 5 = -2 is raised to 0. A value of 90 is pulled
    // down to 25 even when 0 is added.
    const Case cases[] = {
        {kMax, 42, kMin, kMax, kMax},
        {kMin, -42, kMin, kMax, kMin},
        {kMax, kMin, kMin, kMax, -1},  // no limit reached
        {0, std::numeric_limits<std::int64_t>::max(), kMin, kMax, kMax},
        {0, std::numeric_limits<std::int64_t>::min(), kMin, kMax, kMin},
        {20, 30, 0, 25, 25},
        {3, -5, 0, 25, 0},
        {90, 0, 0, 25, 25},  // already past the cap
    };
    for (const auto& c : cases)
        EXPECT_EQ(state::saturatingAdd(c.value, c.amount, c.lowest, c.highest), c.want)
            << c.value << " + " << c.amount << " in " << c.lowest << " to " << c.highest;
    // The first factor is made 64-bit so that the product, 107374182350, exists before saturate()
    // cuts it. Multiplying two ints would overflow first.
    EXPECT_EQ(state::saturate(std::int64_t{50} * kMax), kMax);
}

class CountersTest : public state_test::StateTest {};

TEST_F(CountersTest, EveryAdderStopsAtItsLimit) {
    struct Case {
        const char* name;
        std::string key;  // the counter, written as stored before the call and read after it
        int stored;
        // Held as a function so that the adder runs inside the loop, after the store is prepared,
        // and not while the table is being built.
        std::function<void()> add;
        int want;
        // Null for counters that are checked in the store alone.
        int* memory = nullptr;               // the in-memory copy, also set to stored first
        std::function<void()> prepare = {};  // anything else the adder reads
    };
    // The pointers to data members in the table are taken here, before the loop calls reset().
    // They stay valid only as long as reset() refills the same object and does not replace it.
    auto& data = GameConstan::data();
    // Limits differ by counter. Lives stay between 0 and 500. Cupcakes are cut to 25 when gained,
    // yet a spent count at kMin stays at kMin, while a collectible taken from kMin ends at 0. The
    // prize round and endless levels go back to 1 instead of staying at the limit. Collectible
    // rows first put id 5 into slot 0, so that the adder finds the slot whose amount is checked.
    const Case cases[] = {
        {"coins gained", std::string(keys::kPlayerCoins), kMax, [] { GameConstan::AddCoin(42); }, kMax},
        {"coins spent", std::string(keys::kPlayerCoins), kMin, [] { GameConstan::AddCoin(-42); }, kMin},
        {"coins taken", std::string(keys::kPlayerCoins), kMin, [] { GameConstan::TruCoin(42); }, kMin},
        {"coins taken, negative", std::string(keys::kPlayerCoins), kMax, [] { GameConstan::TruCoin(kMin); },
         kMax},
        {"gems gained", std::string(keys::kPlayerGems), kMax, [] { GameConstan::AddGem(42); }, kMax},
        {"gems spent", std::string(keys::kPlayerGems), kMin, [] { GameConstan::AddGem(-42); }, kMin},
        {"lives gained", std::string(keys::kPlayerHeart), 500, [] { GameConstan::AddHeart(kMax); }, 500},
        {"lives lost", std::string(keys::kPlayerHeart), 0, [] { GameConstan::AddHeart(kMin); }, 0},
        {"cupcakes gained", std::string(keys::kNumberCupCake), kMax, [] { GameConstan::AddCupcake(1); }, 25},
        {"cupcakes spent", std::string(keys::kNumberCupCake), kMin, [] { GameConstan::AddCupcake(-1); },
         kMin},
        {"experience gained", std::string(keys::kCurrentXP), kMax, [] { GameConstan::AddCurrent_XP(42); },
         kMax},
        {"experience lost", std::string(keys::kCurrentXP), kMin, [] { GameConstan::AddCurrent_XP(-42); },
         kMin},
        {"no-burn boosters", std::string(keys::kNumberNotFire), kMax,
         [] { GameConstan::AddNumberNotFire(1); }, kMax},
        {"double-coin boosters", std::string(keys::kNumberDoubleCoin), kMax,
         [] { GameConstan::AddNumberDoubleCoin(1); }, kMax},
        {"fast-cook boosters", std::string(keys::kNumberFastCook), kMax,
         [] { GameConstan::AddNumberFastCook(1); }, kMax},
        {"collectible gained", keys::collectibleAmount(0), kMax, [] { GameConstan::AddCollectible(5); }, kMax,
         nullptr, [this] { store->setInt(keys::collectibleId(0), 5); }},
        {"collectible taken", keys::collectibleAmount(0), kMin, [] { GameConstan::SubstractCollectible(5); },
         0, nullptr, [this] { store->setInt(keys::collectibleId(0), 5); }},
        {"daily task", keys::dailyTask(2), kMax, [] { GameConstan::AddDailyTask(2); }, kMax},
        {"total score gained", std::string(keys::kTotalScore), kMax, [] { GameConstan::AddTotalScore(42); },
         kMax},
        {"total score lost", std::string(keys::kTotalScore), kMin, [] { GameConstan::AddTotalScore(-42); },
         kMin},
        {"total score recomputed", std::string(keys::kTotalScore), 0,
         [] { GameConstan::InitializeTotalScore(); }, kMax, nullptr, [this] { store->setInt("Pan1", kMax); }},
        {"missions", std::string(keys::kTextMissionDone), kMax, [] { GameConstan::setNumberMission(42); },
         kMax},
        {"keys", std::string(keys::kNrCurrentKeys), kMax, [] { GameConstan::AddKey(9); }, kMax,
         &data.nrCurrentKeys},
        {"snowflakes", std::string(keys::kNrCurrentSnowflake), kMax, [] { GameConstan::AddSnowflake(9); },
         kMax, &data.nrCurrentSnowflake},
        {"eggs", std::string(keys::kNrCurrentEggs), kMax, [] { GameConstan::AddEggs(9); }, kMax,
         &data.nrCurrentEggs},
        {"unlocked level", std::string(keys::kLevels), kMax,
         [] { GameConstan::FixRareErrorWithUnlockedNextLevel(); }, kMax, nullptr,
         [this] { store->setInt(keys::numberStar(kMax), 1); }},
        {"prize rounds played", std::string(keys::kDevoDezerUsed), kMax,
         [] { GameConstan::DevoDezerInit(1); }, kMax},
        {"prize round level", std::string(keys::kDevoDezerLvl), kMax, [] { GameConstan::DevoDezerInit(1); },
         1},
        {"endless level", std::string(keys::kInfinityModeLvl), kMax, [] { GameConstan::InfinityModeInit(1); },
         1},
        {"endless lives", std::string(keys::kInfinityModeHearts), kMin,
         [] { GameConstan::InfinityModeInit(1); }, kMin},
        {"any stored count", "SomeCount", kMax, [] { (void)state::addStored("SomeCount", 42); }, kMax},
    };
    for (const auto& c : cases) {
        // Removes what earlier rows and their prepare steps wrote, such as the Pan1 value that
        // feeds the recomputed total score.
        store->deleteAll();
        GameConstan::reset();
        store->setInt(c.key, c.stored);
        // Has to follow reset(), which would put the copy back to its starting value.
        if (c.memory) *c.memory = c.stored;
        // Runs after the counter is stored and before the adder, which reads these extra keys.
        if (c.prepare) c.prepare();
        c.add();
        // The row's name is printed on failure, and the loop carries on with the remaining rows.
        EXPECT_EQ(store->getInt(c.key, 0), c.want) << c.name;
        if (c.memory) {
            // An adder that limited only the stored number would leave the running game with a
            // different count from the save.
            EXPECT_EQ(*c.memory, c.want) << c.name;
        }
    }
}

}  // namespace
