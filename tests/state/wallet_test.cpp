// Wallet, lives, cupcakes, boosters, collectibles and the small utilities of the global state.
#include <gtest/gtest.h>

#include "game/kitchens/level_bands.h"
#include "game/state/counters.h"
#include "state_fixture.h"

namespace {

using game::GameConstan;
namespace keys = game::keys;

// Checks the counters kept in the key-value store together with the side effects of changing them:
// cloud copies, leaderboard scores, top-bar refreshes, achievement progress and heart refills. A
// typical test puts values into the store, calls a static GameConstan method, then reads back the
// store and the recorders supplied by the fixture. Cloud recording depends on signedInFlag, so
// tests that expect uploads set it first. The top bar and achievement hooks are global pointers to
// objects local to a test, so they must be detached before those objects go away.
class WalletTest : public state_test::StateTest {};

// With no keys stored, the getters supply the starting values themselves: 3 gems, 500 lives,
// language 1 and zero for the other counters.
TEST_F(WalletTest, FreshInstallDefaults) {
    EXPECT_EQ(GameConstan::GetCoin(), 0);
    EXPECT_EQ(GameConstan::GetGem(), 3);
    EXPECT_EQ(GameConstan::GetHeart(), 500);
    EXPECT_EQ(store->getInt(keys::kNumberCupCake, 0), 0);
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 0);
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 0);
    EXPECT_EQ(GameConstan::GetNumberFastCook(), 0);
    EXPECT_EQ(GameConstan::GetCurrent_XP(), 0);
    EXPECT_EQ(GameConstan::GetLanguage(), 1);
    EXPECT_FALSE(store->hasKey(keys::kPlayerGems));  // reading writes nothing
}

TEST_F(WalletTest, CoinsAndGemsAreStoredMirroredAndReported) {
    cloud.signedInFlag = true;
    state_test::RecordingTopBar bar;
    game::state::setMapTopBar(&bar);
    store->setInt(keys::kPlayerCoins, 1000);
    // The coins go 1000, 1250, 1150 and -850. The gems start from the default 3, as no key is
    // stored, and end at 1.
    GameConstan::AddCoin(250);
    GameConstan::AddCoin(-100);  // a spend: stored and mirrored, never a leaderboard score
    GameConstan::TruCoin(2000);  // no floor
    GameConstan::AddGem(-2);
    EXPECT_EQ(store->getInt(keys::kPlayerCoins), -850);
    EXPECT_EQ(store->getInt(keys::kPlayerGems), 1);
    // The leaderboard receives the amount gained, 250, not the new balance of 1250.
    EXPECT_EQ(leaderboard.scores, std::vector<int>{250});
    EXPECT_EQ(bar.refreshes, 3);  // AddCoin twice and AddGem; TruCoin refreshes nothing
    // One entry per change, in call order, each holding the balance after that change as text.
    const std::vector<std::pair<std::string, std::string>> mirrored = {
        {"Coins", "1250"}, {"Coins", "1150"}, {"Coins", "-850"}, {"Gems", "1"}};
    EXPECT_EQ(cloud.userData, mirrored);
    // bar dies when the test returns, and a later refresh through the old pointer would reach a
    // destroyed object.
    game::state::setMapTopBar(nullptr);
}

// signedInFlag is left unset, and the calls cover the four kinds of upload checked below: user
// data, scores, collectibles and restaurants.
TEST_F(WalletTest, NothingGoesToTheCloudWithoutASignedInPlayer) {
    GameConstan::AddCoin(10);
    GameConstan::AddNumberFastCook(1);
    GameConstan::AddCollectible(4);
    GameConstan::UnlockRestaurant(2);
    GameConstan::InitializeTotalScore();
    EXPECT_TRUE(cloud.userData.empty());
    EXPECT_TRUE(cloud.scores.empty());
    EXPECT_TRUE(cloud.collectibleUploads.empty());
    EXPECT_TRUE(cloud.restaurantUploads.empty());
    EXPECT_EQ(store->getInt(keys::kPlayerCoins), 10);  // the local store changes all the same
    // The leaderboard does not depend on the cloud sign-in: the gain is reported here as well.
    EXPECT_EQ(leaderboard.scores, std::vector<int>{10});
}

TEST_F(WalletTest, LivesRules) {
    struct Case {
        int stored;  // -1000: no key
        int add;
        int expectedStored;
        bool refillStarts;
    };
    // In these rows a sum from 0 to 5 is stored as it is, one above 5 becomes 500 and a negative
    // one becomes 0. The refill depends on the sum before that: 500 - 1 = 499 is stored as 500 yet
    // starts it, while 499 + 10 = 509 does not.
    const Case cases[] = {
        {3, 2, 5, true},  {3, 3, 500, true}, {500, -1, 500, true}, {-1000, -1, 500, true},
        {1, -5, 0, true}, {0, 1, 1, true},   {6, -1, 5, true},     {499, 10, 500, false},
    };
    for (const auto& c : cases) {
        // Each case needs an empty store: the row without a key depends on it, and a leftover
        // refill timer would suppress the start being counted.
        store->deleteAll();
        heartRefill.starts = 0;
        if (c.stored != -1000) store->setInt(keys::kPlayerHeart, c.stored);
        GameConstan::AddHeart(c.add);
        EXPECT_EQ(store->getInt(keys::kPlayerHeart), c.expectedStored) << c.stored << " + " << c.add;
        EXPECT_EQ(heartRefill.starts, c.refillStarts ? 1 : 0) << c.stored << " + " << c.add;
    }
    // A running refill timer is not started again.
    store->setInt(keys::kPlayerHeart, 3);
    // A non-zero value under this key means that the refill is already running.
    store->setInt(keys::kSTimeDelayheart, 1);
    heartRefill.starts = 0;
    GameConstan::AddHeart(-1);
    EXPECT_EQ(heartRefill.starts, 0);
}

TEST_F(WalletTest, NegativeLivesAreRewrittenAndTheCapComesBack) {
    store->setInt(keys::kPlayerHeart, -4);
    // Unlike the counters in the next test, this getter also writes: the stored -4 is replaced by
    // 0.
    EXPECT_EQ(GameConstan::GetHeart(), 0);
    EXPECT_EQ(store->getInt(keys::kPlayerHeart), 0);
    store->setInt(keys::kPlayerHeart, 900);
    // A wrong cap in memory does not limit the result. The read returns 500 and sets maxHeart back
    // to 500.
    GameConstan::maxHeart = 3;
    EXPECT_EQ(GameConstan::GetHeart(), 500);
    EXPECT_EQ(GameConstan::maxHeart, 500);
}

// Counts read from an edited or corrupt save reach no arithmetic outside their range; the log names the
// key, never the value.
TEST_F(WalletTest, CountersReadFromTheSaveAreHeldToTheirRange) {
    // Pairs a stored value with the getter that must hold it to its range. The getter is a plain
    // function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        std::string_view key;
        int stored;
        int (*read)();
        int expected;
    };
    constexpr int kLowest = game::state::kIntLowest;
    // Stars are held to 0 to 3, and the level reached may go one past the last level. The final
    // row is in range and shows that a valid count passes through without a log line.
    const Case cases[] = {
        {keys::kPlayerGems, -5, [] { return GameConstan::GetGem(); }, 0},
        {keys::kPlayerGems, kLowest, [] { return GameConstan::GetGem(); }, 0},
        {keys::kPlayerCoins, kLowest, [] { return GameConstan::GetCoin(); }, 0},
        {keys::kNumberNotFire, -1, [] { return GameConstan::GetNumberNotFire(); }, 0},
        {keys::kNumberDoubleCoin, kLowest, [] { return GameConstan::GetNumberDoubleCoin(); }, 0},
        {keys::kNumberFastCook, -9, [] { return GameConstan::GetNumberFastCook(); }, 0},
        {keys::kCurrentXP, kLowest, [] { return GameConstan::GetCurrent_XP(); }, 0},
        {keys::kTextMissionDone, -3, [] { return GameConstan::getNumberMission(); }, 0},
        {"Level12", 9, [] { return GameConstan::getStar("Level12"); }, 3},
        {"Level12", -2, [] { return GameConstan::getStar("Level12"); }, 0},
        {keys::kLevels, game::state::kIntHighest, [] { return game::state::readLevelsReached(1); },
         game::kLevelCount + 1},
        {keys::kLevels, kLowest, [] { return game::state::readLevelsReached(1); }, 0},
        {keys::kPlayerGems, 25, [] { return GameConstan::GetGem(); }, 25},
    };
    for (const auto& c : cases) {
        store->setInt(c.key, c.stored);
        // A fresh capture for each row, so that a key logged by an earlier row cannot satisfy this
        // one.
        engine::log::Capture log;
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
        // The key must be logged exactly when the value returned differs from the stored one.
        EXPECT_EQ(log.contains(c.key), c.stored != c.expected) << c.key;
        EXPECT_FALSE(log.contains(std::to_string(c.stored))) << c.key;
        EXPECT_EQ(store->getInt(c.key), c.stored) << "reading writes nothing";
    }
}

TEST_F(WalletTest, CupcakeCap) {
    // A stored cap below 25 is raised: 0 + 30 stops at 25, and the cap itself is rewritten from 20
    // to 25.
    store->setInt(keys::kUpgradedCupcakesMax, 20);
    GameConstan::AddCupcake(30);
    EXPECT_EQ(store->getInt(keys::kNumberCupCake), 25);
    EXPECT_EQ(store->getInt(keys::kUpgradedCupcakesMax), 25);
    store->setInt(keys::kUpgradedCupcakesMax, 40);
    // With a cap of 40 the sum 25 + 30 = 55 is cut to 40, so a larger cap is respected.
    GameConstan::AddCupcake(30);
    EXPECT_EQ(store->getInt(keys::kNumberCupCake), 40);
    GameConstan::AddCupcake(-45);  // no lower limit
    EXPECT_EQ(store->getInt(keys::kNumberCupCake), -5);
}

TEST_F(WalletTest, BoosterCountsNeverGoBelowZeroAndGainsCountForAchievements) {
    state_test::RecordingAchievements window;
    GameConstan::AddNumberFastCook(-1);  // no window yet: dropped silently anyway
    game::state::setAchievements(&window);
    // Spending from an empty count changes nothing and reports no progress.
    GameConstan::AddNumberFastCook(-1);
    EXPECT_EQ(GameConstan::GetNumberFastCook(), 0);
    EXPECT_TRUE(window.updates.empty());
    GameConstan::AddNumberFastCook(2);
    GameConstan::AddNumberNotFire(1);
    GameConstan::AddNumberDoubleCoin(3);
    EXPECT_EQ(GameConstan::GetNumberFastCook(), 2);
    // Progress is 1 per gain, whatever its size: adding 3 double coins still reports 1.0. The
    // entries follow the call order: fast cook, not fire, double coin.
    const std::vector<std::pair<std::string, float>> expected = {{"17", 1.0f}, {"18", 1.0f}, {"19", 1.0f}};
    EXPECT_EQ(window.updates, expected);
    // window is a local object, so the global hook must let go of it before the test ends.
    game::state::setAchievements(nullptr);

    // All three flags are raised first, so a reset that missed one would be caught.
    GameConstan::notFire = GameConstan::doubleCoinFromPause = GameConstan::fastCookingDeducted = true;
    GameConstan::ResetBoostersCounter();
    EXPECT_FALSE(GameConstan::notFire || GameConstan::doubleCoinFromPause ||
                 GameConstan::fastCookingDeducted);
}

// The window registers itself; once its scene object is destroyed the progress is dropped, not sent
// to a dead component.
struct Window : engine::Component, game::AchievementsHook {
    int updates = 0;
    void AchievementsUpdate(std::string_view, float) override { ++updates; }
    // Hands out the component's own life token, which lets the holder of the plain pointer notice
    // that the component is gone.
    std::shared_ptr<const engine::LifeToken> hookLife() const override { return lifeToken(); }
};

TEST_F(WalletTest, AchievementProgressGoesOnlyToALiveWindow) {
    engine::World world;
    auto& o = world.create("Achievements");
    auto& window = o.add<Window>();
    game::state::setAchievements(&window);
    GameConstan::AddNumberNotFire(1);
    EXPECT_EQ(window.updates, 1);
    o.destroy();
    // One frame passes between destroy() and the check. From here on window may refer to a
    // destroyed component, so the test looks at the hook and the counter and no longer at
    // window.updates.
    world.frames(1);
    EXPECT_EQ(game::state::achievements(), nullptr);
    GameConstan::AddNumberNotFire(1);
    // Only the progress report is lost; the booster itself is still counted.
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 2);
}

TEST_F(WalletTest, CollectiblesStackOnTheirIdBeforeTakingAFreeSlot) {
    cloud.signedInFlag = true;
    GameConstan::AddCollectible(5);
    GameConstan::AddCollectible(8);
    // The second 5 finds slot 0 and raises its amount to 2, so slot 2 stays unused.
    GameConstan::AddCollectible(5);
    EXPECT_EQ(store->getInt(keys::collectibleId(0)), 5);
    EXPECT_EQ(store->getInt(keys::collectibleAmount(0)), 2);
    EXPECT_EQ(store->getInt(keys::collectibleId(1)), 8);
    EXPECT_FALSE(store->hasKey(keys::collectibleId(2)));
    GameConstan::SubstractCollectible(5);
    EXPECT_EQ(store->getInt(keys::collectibleId(0)), 5);
    EXPECT_EQ(store->getInt(keys::collectibleAmount(0)), 1);
    GameConstan::SubstractCollectible(9);  // not held: nothing stored, still uploaded
    // Three additions and two subtractions, each followed by an upload of the whole inventory.
    ASSERT_EQ(cloud.collectibleUploads.size(), 5u);
    const auto& last = cloud.collectibleUploads.back();
    // The upload has entries for slots 0 to 20, and slots without a key are sent with id 0 and
    // amount 0.
    ASSERT_EQ(last.size(), 21u);
    EXPECT_EQ(last[0], (game::Collectible{0, 5, 1}));
    EXPECT_EQ(last[1], (game::Collectible{1, 8, 1}));
    EXPECT_EQ(last[20], (game::Collectible{20, 0, 0}));

    // A full inventory still grows a stack it holds, and drops a new id.
    for (int i = 0; i < 20; ++i) store->setInt(keys::collectibleId(i), 100 + i);
    GameConstan::AddCollectible(7);
    for (int i = 0; i < 20; ++i) EXPECT_NE(store->getInt(keys::collectibleId(i)), 7);
    EXPECT_FALSE(store->hasKey(keys::collectibleId(20)));
    GameConstan::AddCollectible(104);
    // Id 104 sits in slot 4, where no amount was stored, so the stack grows from 0 to 1.
    EXPECT_EQ(store->getInt(keys::collectibleAmount(4)), 1);
}

TEST_F(WalletTest, DailyTasksAndTheRewardCycle) {
    std::tm day{};
    // tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026. The saved day
    // packs year, month and day into one decimal number.
    day.tm_year = 126;
    day.tm_mon = 11;
    day.tm_mday = 27;
    // Noon leaves room on both sides, so a daylight saving shift of an hour in mktime cannot move
    // the date.
    day.tm_hour = 12;
    clock.at = std::chrono::system_clock::from_time_t(std::mktime(&day));
    GameConstan::AddDailyTask(2);
    GameConstan::AddDailyTask(2);
    EXPECT_EQ(store->getInt(keys::dailyTask(2)), 2);
    EXPECT_EQ(store->getInt(keys::kDailySavedDay), 20261227);
    EXPECT_TRUE(GameConstan::dailySaved);

    struct Case {
        int stored, expected;
        bool clearsClaims;
    };
    // Day 7 wraps to 1 and opens a new cycle, which clears the claims. A stored 9 lies outside the
    // cycle, so it neither advances nor clears anything.
    for (const Case c : {Case{0, 1, false}, Case{6, 7, false}, Case{7, 1, true}, Case{9, 9, false}}) {
        store->setInt(keys::kCurrentRewardDay, c.stored);
        // Set again for each case, because the wrap from day 7 clears it.
        store->setInt(keys::claimedDay(3), 1);
        GameConstan::NextDay();
        EXPECT_EQ(store->getInt(keys::kCurrentRewardDay), c.expected) << c.stored;
        EXPECT_EQ(store->getInt(keys::claimedDay(3)), c.clearsClaims ? 0 : 1) << c.stored;
    }
}

TEST_F(WalletTest, ConvertTimeRoundsBeforeSplitting) {
    // 119.7 rounds to 120 and gives 02:00; splitting first would leave 1 minute and 59.7 seconds,
    // which rounds to 01:60. Minutes run on past an hour, and negative times show as zero.
    const std::pair<float, const char*> cases[] = {
        {125.0f, "02:05"}, {119.7f, "02:00"},  {59.4f, "00:59"}, {59.6f, "01:00"},
        {0.0f, "00:00"},   {3600.0f, "60:00"}, {-3.0f, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameConstan::convertTime(seconds), text) << seconds;
}

TEST_F(WalletTest, FoldedPhoneNeedsANearlySquareScreenOnTheGooglePlayBuild) {
    GameConstan::buildType = GameConstan::BuildType::GooglePlay;
    device.width = 2400;
    device.height = 1080;
    // 2400 / 1080 is about 2.22 and does not count as folded, while 2560 / 1600 = 1.6 does. The
    // result is also kept in the isFoldedPhone flag.
    EXPECT_FALSE(GameConstan::IsFoldedPhone());
    EXPECT_FALSE(GameConstan::isFoldedPhone);
    device.width = 2560;
    device.height = 1600;
    EXPECT_TRUE(GameConstan::IsFoldedPhone());
    EXPECT_TRUE(GameConstan::isFoldedPhone);
    GameConstan::isFoldedPhone = false;
    GameConstan::buildType = GameConstan::BuildType::Windows;
    // The screen is still the 1.6 one, so the build type alone turns the answer to false.
    EXPECT_FALSE(GameConstan::IsFoldedPhone());
}

TEST_F(WalletTest, TotalScoreCountsTheLastLevelAndTheLastRestaurant) {
    cloud.signedInFlag = true;
    // Ignored while no total is stored. The same call after InitializeTotalScore takes the total
    // from 39 to 44.
    GameConstan::AddTotalScore(5);
    EXPECT_FALSE(store->hasKey(keys::kTotalScore));  // only grows once created

    store->setInt(keys::numberStar(1550), 3);
    store->setInt(keys::numberStar(20), 2);
    store->setInt(keys::numberStar(21), 1);
    store->setInt("Pan1", 3);                                      // +2
    store->setInt(keys::station(40, keys::suffix::kYogurtUp), 2);  // +1
    store->setInt(keys::station(35, keys::suffix::kCokeUp), 3);    // not counted
    // A static setting that enters the sum below as its last term.
    game::GameSetting::Num_Levels = 7;
    GameConstan::InitializeTotalScore();
    EXPECT_EQ(store->getInt(keys::kTotalScore), 3 * 10 + 1 + 1 + 7);
    // The initial total is uploaded once, with the same 39 that was stored.
    ASSERT_EQ(cloud.scores.size(), 1u);
    EXPECT_EQ(cloud.scores[0], (std::pair<std::string, int>{"Score", 39}));
    GameConstan::AddTotalScore(5);
    EXPECT_EQ(store->getInt(keys::kTotalScore), 44);
}

TEST_F(WalletTest, MissionCounterAndSavedTexts) {
    GameConstan::setNumberMission(3);
    GameConstan::setNumberMission(-5);  // would go below 0: ignored
    EXPECT_EQ(GameConstan::getNumberMission(), 3);
    // Stores the text under itself as the key, so the key and the value are equal.
    GameConstan::isSaveSomeThing("LikeFB");
    EXPECT_EQ(store->getString("LikeFB"), "LikeFB");
    // The value comes first and the key second; getStar reads the same key back.
    GameConstan::isSaveStar(2, keys::numberStar(9));
    EXPECT_EQ(GameConstan::getStar(keys::numberStar(9)), 2);
    // Updates both the stored id and the static copy in memory, which have to agree.
    GameConstan::SetAvatar(4);
    EXPECT_EQ(store->getInt(keys::kAvatarId), 4);
    EXPECT_EQ(GameConstan::avatarId, 4);
}

}  // namespace
