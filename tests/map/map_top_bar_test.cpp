// The map's top bar: wallet texts from the shared layout, the life refill on a moved clock (10 minutes,
// 5 with the heart boost, up to 3 or 5 lives, nothing at the full 500) with the lives and countdown on
// the heart, the one-gem video cool-down, and a bar without texts.
#include "game/map/map_top_bar.h"

#include "game/services/lives.h"
#include "game/state/keys.h"
#include "map/map_parts_fixture.h"
#include "map/shell_fixture.h"
#include "platform/moment.h"

namespace map_parts_test {
namespace {

namespace keys = game::keys;
using game::GameConstan;
using game::TopBarMap;

constexpr const char* kBar = R"({"include": "shared/map_top_bar.json"})";

TEST_F(MapPartsTest, TopBarShowsTheWalletAndFollowsItsChanges) {
    // Stored before the load, because the bar takes its first texts from the store.
    store->setInt(keys::kPlayerCoins, 120);
    load(kBar);
    EXPECT_EQ(textOf("TopBarMap/Coins/txtCoins"), "120");
    EXPECT_EQ(textOf("TopBarMap/Gems/txtGems"), "3");
    EXPECT_EQ(store->getInt(keys::kPlayerGems, -1), 3) << "a new player's gems are stored";
    EXPECT_TRUE(TopBarMap::instance == &part<TopBarMap>("TopBarMap"));
    EXPECT_EQ(game::GameSetting::PlayerCoins, 120);

    // No frame runs between these calls and the checks, so the texts have to follow the change
    // itself and not wait for an update.
    GameConstan::AddCoin(30);
    GameConstan::AddGem(2);
    EXPECT_EQ(textOf("TopBarMap/Coins/txtCoins"), "150");
    EXPECT_EQ(textOf("TopBarMap/Gems/txtGems"), "5");
    // A full 500 lives: no timer starts, and the heart reads as unlimited with no countdown.
    world->frames(3);
    EXPECT_FALSE(store->hasKey(keys::kSTimeDelayheart));
    EXPECT_EQ(textOf("TopBarMap/Hearts/Count"), "\xe2\x88\x9e");
    EXPECT_FALSE(part<engine::Text>("TopBarMap/Hearts/NextLife").object().activeSelf());
    EXPECT_NO_THROW(press("TopBarMap/Hearts"));
    EXPECT_NO_THROW(press("TopBarMap/Gems/Shop"));
    EXPECT_NO_THROW(press("TopBarMap/Settings"));
    // Complements the checks above: they catch what a press throws, this one what the world has
    // counted as a failure.
    EXPECT_EQ(world->failureCount(), 0);
}

TEST_F(MapPartsTest, LivesComeBackOneATimerAtATimeUpToTheirCap) {
    struct Case {
        int lives;
        bool boost;
        double period;           // minutes
        std::vector<int> after;  // lives after each period
    };
    // A repeated last number is a period spent at the cap that gives nothing. Without the boost 2
    // lives stop at 3, but a player already at 4 goes on to 5; with the boost 2 lives pass 3 and
    // stop at 5.
    const Case cases[] = {
        {2, false, 10, {3, 3, 3}},
        {0, false, 10, {1, 2, 3, 3}},
        {4, false, 10, {5, 5}},
        {2, true, 5, {3, 4, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, boost " << c.boost);
        TearDown();
        SetUp();
        store->setInt(keys::kPlayerHeart, c.lives);
        if (c.boost) store->setInt(keys::kBoostShopHeart, 1);
        load(kBar);
        ASSERT_TRUE(store->hasKey(keys::kSTimeDelayheart)) << "started on the first frame";
        const double start = platform::getMoment(*store, keys::kStartTimeDelayheart);
        const double end = platform::getMoment(*store, keys::kReactivateTimeDelayheart);
        // Moments are counted in days, so the difference times 24 * 60 gives minutes.
        EXPECT_NEAR((end - start) * 24 * 60, c.period, 1e-6);
        // An exact comparison works here because 10 and 5 have exact float values.
        EXPECT_EQ(TopBarMap::timeToDelayHeartF, static_cast<float>(c.period));

        // The heart shows the count, and the countdown only while the refill still gives a life.
        const auto coming = [&](int n) { return n != 5 && !(n == 3 && !c.boost); };
        int before = c.lives;
        for (int expected : c.after) {
            // Stops 0.1 minutes, or 6 seconds, before the end, which is where the "00:06" below
            // comes from.
            minutes(c.period - 0.1);
            world->frames(1);
            EXPECT_EQ(GameConstan::GetHeart(), before) << "nothing before the end";
            EXPECT_EQ(textOf("TopBarMap/Hearts/Count"), std::to_string(before));
            const engine::Object& next = part<engine::Text>("TopBarMap/Hearts/NextLife").object();
            EXPECT_EQ(next.activeSelf(), coming(before)) << before << " lives";
            if (coming(before)) {
                EXPECT_EQ(textOf("TopBarMap/Hearts/NextLife"), "00:06");
            }
            // Goes 0.1 minutes past the end. The next timer starts at this frame's moment, not at
            // the old end: with a period of 10 it runs from 10.1 to 20.1, so the next look at 20.0
            // again finds 6 seconds left and no new life.
            minutes(0.2);
            world->frames(1);
            EXPECT_EQ(GameConstan::GetHeart(), expected);
            EXPECT_TRUE(store->hasKey(keys::kSTimeDelayheart)) << "the next timer runs";
            // The next round must still see this count just before its own timer ends.
            before = expected;
        }
    }
}

TEST_F(MapPartsTest, AnExpiredTimerWaitsAtTheMaximumAndRefillsOnceALifeIsSpent) {
    store->setInt(keys::kSTimeDelayheart, 1);  // with no end stored: expired long ago
    load(kBar);
    // Several frames, since each of them sees the expired timer and must neither add a life to the
    // full 500 nor drop the flag.
    world->frames(5);
    EXPECT_EQ(GameConstan::GetHeart(), 500);
    EXPECT_TRUE(store->hasKey(keys::kSTimeDelayheart)) << "kept while full";

    // Written straight to the store, past AddHeart, so it is the bar's own frame that has to
    // notice the lost life. That one frame both gives the life and starts the next timer.
    store->setInt(keys::kPlayerHeart, 1);
    world->frames(1);
    EXPECT_EQ(GameConstan::GetHeart(), 2);
    EXPECT_TRUE(store->hasKey(keys::kReactivateTimeDelayheart)) << "a new timer with its end";
}

TEST_F(MapPartsTest, SpendingALifeAnywhereStartsTheRefillTimer) {
    // No scene is loaded, so there is no bar to start the timer. AddHeart reaches it through the
    // heartRefill service that the fixture binds.
    store->setInt(keys::kPlayerHeart, 3);
    GameConstan::AddHeart(-1);
    EXPECT_EQ(GameConstan::GetHeart(), 2);
    EXPECT_TRUE(TopBarMap::notificationHeart);
    EXPECT_TRUE(store->hasKey(keys::kSTimeDelayheart));
    const double start = platform::getMoment(*store, keys::kStartTimeDelayheart);
    // The clock stands still between the two readings, so the start can be compared almost
    // exactly.
    EXPECT_NEAR(start, game::momentNow(), 1e-9);
}

TEST_F(MapPartsTest, TheOneGemVideoCooldownEndsAtItsStoredEnd) {
    load(kBar);
    GameConstan::watchAds = true;
    const double now = game::momentNow();
    platform::setMoment(*store, "startVideoEarn1Gem", now);
    // Two minutes, written as a fraction of a day.
    platform::setMoment(*store, "reactivatestartVideoEarn1Gem", now + 2.0 / (24 * 60));
    // A request that the next frame takes up: it clears this flag and marks the cool-down as
    // running, while watchAds stays set until the end.
    GameConstan::ClosePopupEarn1GemVideo = true;
    world->frames(1);
    EXPECT_FALSE(GameConstan::ClosePopupEarn1GemVideo);
    EXPECT_TRUE(store->hasKey("show ads VideoEarn1Gem"));
    EXPECT_TRUE(GameConstan::watchAds);
    // Moves the clock just to the stored end: reaching it is enough, it need not be passed.
    minutes(2);
    world->frames(1);
    EXPECT_FALSE(store->hasKey("show ads VideoEarn1Gem"));
    EXPECT_FALSE(store->hasKey("reactivatestartVideoEarn1Gem"));
    EXPECT_FALSE(GameConstan::watchAds);
}

// A device clock set back a day leaves every timer at most its own length, from the moment it went back.
TEST_F(MapPartsTest, AClockSetBackADayLeavesTheRefillAndTheVideoCooldownAtTheirLength) {
    store->setInt(keys::kPlayerHeart, 1);
    load(kBar);
    ASSERT_TRUE(store->hasKey(keys::kSTimeDelayheart));
    game::cooldown::start(keys::kVideoEarn1Gem, 2);
    // This passes the 2 minute video cool-down, but no frame runs before the clock goes back, so
    // its end goes unnoticed.
    minutes(3);
    // The clock now stands 1437 minutes before the start. Left as they were, the stored ends would
    // mean waits of 1447 and 1439 minutes.
    minutes(-24 * 60);
    // One frame brings both timers back to their full length from the new time: 600 seconds for
    // the life and 120 for the video.
    world->frames(1);
    EXPECT_NEAR(game::lives::cooldownSecondsLeft(keys::kStartTimeDelayheart, keys::kReactivateTimeDelayheart),
                600, 1e-3);
    EXPECT_NEAR(game::cooldown::secondsLeft(keys::kVideoEarn1Gem), 120, 1e-3);
    // Long enough for both shortened timers, so this frame gives the life and clears the video's
    // running flag.
    minutes(10.1);
    world->frames(1);
    EXPECT_EQ(GameConstan::GetHeart(), 2);
    EXPECT_FALSE(store->hasKey(keys::kVideoEarn1Gem.running));
}

TEST_F(MapPartsTest, ABarWithoutTextsStillRefills) {
    store->setInt(keys::kPlayerHeart, 1);
    load(R"({"name": "Bare", "components": [{"type": "TopBarMap"}]})");
    // The full period and no more, so a timer that has just reached its end already pays.
    minutes(10);
    world->frames(1);
    EXPECT_EQ(GameConstan::GetHeart(), 2);
    // A change of coins makes a bar with texts rewrite them; here there are none, and that must
    // not count as a failure.
    GameConstan::AddCoin(5);
    EXPECT_EQ(world->failureCount(), 0);
}

}  // namespace
}  // namespace map_parts_test

namespace shell_test {
namespace {

// The running game wires the refill starter and the map parts' layout factories.
TEST_F(Shell, TheGameStartsTheRefillAndKnowsTheMapParts) {
    // No bar is opened, so the timer can come only from the refill starter that the game itself
    // has bound.
    store.setInt(game::keys::kPlayerHeart, 3);
    game::GameConstan::AddHeart(-1);
    EXPECT_TRUE(store.hasKey(game::keys::kSTimeDelayheart));
    // The game's own registry, not the one the map-part fixture fills, so a part registered just
    // for tests would be missed here.
    const auto& registry = game::layout::componentRegistry();
    for (const char* type :
         {"TopBarMap", "WorldMenu", "MyMapChestBox", "MyMapEventChestBox", "KeysNeededRestaurant",
          "myRewardsGems", "MyRewardNotReady", "UnlockedNewRestaurant", "SetData"})
        EXPECT_TRUE(registry.has(type)) << type;
}

}  // namespace
}  // namespace shell_test
