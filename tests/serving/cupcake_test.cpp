// The cupcake button and window: the customer who waited longest, the first run's five, the window's
// claim, video and gem skips on a settable clock, and the cap levels.
#include "game/serving/cupcake.h"

#include "game/services/lives.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "platform/moment.h"
#include "services/ads_fixture.h"

namespace ads_test {
namespace {

using game::GameConstan;
using game::GetCupcakes;
using game::PlayerController;
namespace keys = game::keys;

constexpr const char* kMap = R"({"include": "shared/lives_cupcakes_map.json"})";
const std::string kRoot = "Root/LivesAndCupcakes/";
const std::string kWindow = kRoot + "CupcakeWindow";
const std::string kPanel = kWindow + "/Panel";

// Only a wait above zero counts, and a later customer must have waited longer to take the lead:
// {5, 2, 5} gives index 0, {0, 0.25} gives 1, while {0, 0, 0} and the empty list give a null
// pointer, read here as -1.
TEST(CupcakeTarget, TheLongestWaitFirstOnTiesNoneWhenNobodyWaited) {
    struct Case {
        std::vector<float> waits;
        int want;  // index, -1 for none
    };
    const Case cases[] = {{{3, 5, 4}, 1}, {{5, 2, 5}, 0}, {{0, 0, 0}, -1}, {{}, -1}, {{0, 0.25f}, 1}};
    for (const Case& c : cases) {
        // Sized once before any address is taken, so the pointers in found stay valid and the
        // subtraction from people.data() gives the index back.
        std::vector<PlayerController> people(c.waits.size());
        std::vector<PlayerController*> found;
        for (std::size_t i = 0; i < people.size(); ++i) {
            people[i]._timeLeft = c.waits[i];
            found.push_back(&people[i]);
        }
        PlayerController* chosen = game::cupcakes::longestWaiting(found);
        const int got = chosen ? static_cast<int>(chosen - people.data()) : -1;
        EXPECT_EQ(got, c.want) << c.waits.size() << " customers";
    }
}

TEST(CupcakeCountdown, PrintsWholeHours) {
    // Hours run past 24 instead of turning into days, a part of a second is cut rather than
    // rounded (14399.5 s prints 03:59:59), and a negative rest prints as zero.
    const std::pair<double, const char*> cases[] = {
        {28 * 3600.0, "28:00:00"}, {4 * 3600.0 - 0.5, "03:59:59"}, {61, "00:01:01"}, {-5, "00:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(game::lives::hoursMinutesSeconds(seconds), text);
}

class Cupcakes : public AdsTest {
  protected:
    void open() {
        press(kRoot + "CupcakeButton");
        world->advance(0.3);
        ASSERT_TRUE(shown(kWindow));
    }
    // The stored moment is counted in days, so a difference of two readings needs a factor of 24 *
    // 60 to become minutes.
    [[nodiscard]] double readyMoment() const {
        return platform::getMoment(*store, keys::kReactivateClaimedCupcakes);
    }
};

TEST_F(Cupcakes, AFirstRunOwnsFiveAndTheWindowOffersTheClaim) {
    load(kMap);
    // The fallback of 0 proves that loading really wrote the five to the store, and that it is not
    // just a default on display.
    EXPECT_EQ(store->getInt(keys::kNumberCupCake, 0), 5);
    EXPECT_EQ(textOf(kRoot + "CupcakeButton/Count"), "5");
    open();
    EXPECT_EQ(textOf(kPanel + "/Owned"), "5 / 25");
    EXPECT_TRUE(shown(kPanel + "/Claim"));
    EXPECT_FALSE(shown(kPanel + "/Waiting"));
    press(kPanel + "/Claim");
    world->frames(1);
    EXPECT_EQ(store->getInt(keys::kNumberCupCake, 0), 10);
    EXPECT_EQ(textOf(kRoot + "CupcakeButton/Count"), "10");
    EXPECT_TRUE(shown(kPanel + "/Waiting"));
    EXPECT_EQ(textOf(kPanel + "/Waiting/Countdown"), "04:00:00");
    // 61 minutes off 04:00:00 leaves 02:59:00.
    minutes(61);
    world->frames(1);
    EXPECT_EQ(textOf(kPanel + "/Waiting/Countdown"), "02:59:00");
    // The clock set back a day: the window waits its four hours again, not 26.
    minutes(-24 * 60);
    world->frames(1);
    EXPECT_EQ(textOf(kPanel + "/Waiting/Countdown"), "04:00:00");
    // Four full hours from the corrected wait, not from the first claim, bring the claim back.
    minutes(4 * 60);
    world->frames(1);
    EXPECT_TRUE(shown(kPanel + "/Claim"));
}

TEST_F(Cupcakes, AVideoTakesAnHourOffOncePerVisitAndAfterTheEndSchedulesNothing) {
    load(kMap);
    game::AdsC& ads = controller();
    open();
    press(kPanel + "/Claim");
    world->frames(1);
    // Read before the video, so that the shift of the stored moment can be measured afterwards.
    const double ready = readyMoment();
    press(kPanel + "/Waiting/Skip");
    EXPECT_TRUE(GameConstan::watchAds);
    ASSERT_TRUE(adverts.complete());
    EXPECT_FALSE(GameConstan::watchAds);
    EXPECT_NEAR((ready - readyMoment()) * 24 * 60, 60, 1e-6);
    world->frames(1);
    EXPECT_FALSE(shown(kPanel + "/Waiting/Skip"));
    // The cool-down over, a late reward deletes the keys instead of writing a moment of 1899.
    minutes(200);
    world->frames(1);
    EXPECT_FALSE(store->hasKey(keys::kReactivateClaimedCupcakes));
    // Called directly because the window no longer offers the skip; this stands for a reward that
    // arrives after the keys have gone.
    part<GetCupcakes>(kWindow).RewardCallBack();
    EXPECT_FALSE(store->hasKey(keys::kReactivateClaimedCupcakes));
    EXPECT_FALSE(store->hasKey(keys::kClaimedCupcakes));
    (void)ads;
}

TEST_F(Cupcakes, GemsEndTheWaitAndTheCapRisesByFiveForOneHundredGemsALevel) {
    load(kMap);
    // Exactly enough for the whole test: 100 for ending the wait, then 100 + 200 + 300 + 400 for
    // the four upgrades.
    store->setInt(keys::kPlayerGems, 1100);
    open();
    press(kPanel + "/Claim");
    world->frames(1);
    press(kPanel + "/Waiting/GetNow");
    world->frames(1);
    EXPECT_EQ(GameConstan::GetGem(), 1000);
    EXPECT_TRUE(shown(kPanel + "/Claim"));
    EXPECT_FALSE(store->hasKey(keys::kReactivateClaimedCupcakes));
    const int caps[] = {30, 35, 40, 45};
    // Each upgrade costs one hundred more than the one before it: 1000 - 100 = 900, - 200 = 700, -
    // 300 = 400, - 400 = 0.
    const int gems[] = {900, 700, 400, 0};
    for (int i = 0; i < 4; ++i) {
        press(kPanel + "/Cap/Upgrade");
        EXPECT_EQ(store->getInt(keys::kUpgradedCupcakesMax, 0), caps[i]);
        // The first purchase stores level 2, with cap 30 against the starting 25, hence i + 2. The
        // stored cap and capOfLevel must agree at each step.
        EXPECT_EQ(store->getInt(keys::kUpgradedCupcakesMaxLvl, 0), i + 2);
        EXPECT_EQ(GameConstan::GetGem(), gems[i]);
        EXPECT_EQ(game::cupcakes::capOfLevel(i + 2), caps[i]);
    }
    EXPECT_FALSE(shown(kPanel + "/Cap/Upgrade"));
    EXPECT_FALSE(shown(kPanel + "/Cap/Next"));
    EXPECT_EQ(textOf(kPanel + "/Cap/Now"), "45");
    // Gems are filled up again so that a refusal can only come from the top level and not from an
    // empty purse.
    store->setInt(keys::kPlayerGems, 1000);
    part<GetCupcakes>(kWindow).UpgradeCupcakesMax();
    EXPECT_EQ(store->getInt(keys::kUpgradedCupcakesMax, 0), 45);
}

}  // namespace
}  // namespace ads_test
