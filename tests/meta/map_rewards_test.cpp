// The map's small rewards on a small map of our own holding the shipped popups, on a settable clock:
// the arrival counter and its divisors, the coin gift, the login reward and the loyalty prizes.
#include "game/meta/rewards/map_rewards.h"

#include "game/state/keys.h"
#include "map/map_parts_fixture.h"

namespace {

using game::GameConstan;

class MapRewards : public map_parts_test::MapPartsTest {
  protected:
    void SetUp() override {
        MapPartsTest::SetUp();
        game::registerMapRewardComponents(registry);
    }
    // Each call loads the scene afresh and so stands for one arrival at the map. The popup holder
    // is named MapPopups because the gift box is looked up under that path.
    void open() {
        load(
            R"({"include": "shared/map_popups.json", "name": "MapPopups"}, {"include": "shared/map_rewards.json"})");
        world->frames(2);
    }
    void hours(double h) { minutes(h * 60); }
    // The two frames let a popup that was just switched on start up before its button is clicked.
    void tap(const std::string& path) {
        world->frames(2);
        press(path);
    }
};

TEST_F(MapRewards, TheArrivalDivisorFollowsTheHighestLevel) {
    struct Case {
        int levels, lowest, highest;
    };
    // The pairs 110/111 and 410/411 sit on both sides of each step, so a limit that is off by one
    // fails here.
    for (const Case c : {Case{100, 20, 22}, Case{110, 20, 22}, Case{111, 25, 34}, Case{410, 25, 34},
                         Case{411, 35, 44}, Case{1550, 35, 44}}) {
        int low = 1000, high = 0;
        // The widest range holds ten numbers, so 400 even draws are all but certain to meet both
        // ends, and the lowest and highest seen can be compared exactly.
        for (int i = 0; i < 400; ++i) {
            const int n = game::showMyRewards::drawDivisor(c.levels);
            low = std::min(low, n);
            high = std::max(high, n);
        }
        EXPECT_EQ(low, c.lowest) << c.levels;
        EXPECT_EQ(high, c.highest) << c.levels;
    }
}

TEST_F(MapRewards, ArrivalsCountExceptAWorldChangeAndOpenTheBoxOnAMultiple) {
    store->setInt(game::keys::kLevels, 100);
    // At level 100 the divisor is drawn from 20 to 22, so the arrival that makes 4,620 opens the
    // box whichever one comes up.
    store->setInt("myRewards", 4619);  // 4,620 is a multiple of 20, 21 and 22
    // Coming from another world map is not an arrival: the counter must stay one short and the box
    // shut.
    GameConstan::comingToMapFrom = "Map";
    open();
    EXPECT_EQ(store->getInt("myRewards"), 4619);
    EXPECT_FALSE(shown("MapPopups/GiftBox"));
    for (const char* from : {"Gameplay", "Upgrades", "DevoDezer", ""}) {
        GameConstan::comingToMapFrom = from;
        store->setInt("myRewards", 4619);
        open();
        EXPECT_EQ(store->getInt("myRewards"), 4620) << from;
        EXPECT_TRUE(shown("MapPopups/GiftBox")) << from;
    }
    // The origin is still the empty one from the loop's last pass, so this arrival counts too and
    // leaves a remainder of 1 for each divisor.
    open();
    EXPECT_EQ(store->getInt("myRewards"), 4621);
    EXPECT_FALSE(shown("MapPopups/GiftBox")) << "4,621 is a multiple of none";
}

TEST_F(MapRewards, TheCoinGiftAndTheLoginRewardPayOnce) {
    open();
    // The gift is switched on by hand, so this checks the payment and not when the gift is
    // offered.
    find("Rewards/CoinGift").setActive(true);
    const int coins = GameConstan::GetCoin();
    tap("Rewards/CoinGift/Panel/Claim");
    // Pressed again with no frame in between, while the popup may still be closing; only one
    // payment of 500 may arrive.
    press("Rewards/CoinGift/Panel/Claim");
    EXPECT_EQ(GameConstan::GetCoin(), coins + 500);
    world->frames(30);
    EXPECT_FALSE(shown("Rewards/CoinGift"));

    find("Rewards/LoginReward").setActive(true);
    const int gems = GameConstan::GetGem();
    tap("Rewards/LoginReward/Panel/Claim");
    EXPECT_EQ(GameConstan::GetGem(), gems + 50);
    EXPECT_TRUE(shown("Rewards/LoginReward/Confetti"));
    world->frames(30);
    EXPECT_FALSE(shown("Rewards/LoginReward"));
    find("Rewards/LoginReward").setActive(true);
    EXPECT_FALSE(shown("Rewards/LoginReward")) << "claimed: it hides at once";
    EXPECT_EQ(GameConstan::GetGem(), gems + 50);
}

TEST_F(MapRewards, LoyaltyPrizesFallDueFromTheFirstStartAndEachIsPaidByItsClaim) {
    open();
    EXPECT_FALSE(shown("Rewards/Loyalty/Popup"));
    // The first visit stores a start for every row, and all the periods below are measured from
    // it.
    for (const auto& row : game::kLoyaltyRows)
        EXPECT_TRUE(store->hasKey(game::keys::loyaltyStarted(row.period)));

    hours(5);
    open();
    ASSERT_TRUE(shown("Rewards/Loyalty/Popup"));
    EXPECT_EQ(textOf("Rewards/Loyalty/Popup/Panel/Gems/Amount"), "5");
    const int gems = GameConstan::GetGem();
    tap("Rewards/Loyalty/Popup/Panel/Claim");
    EXPECT_EQ(GameConstan::GetGem(), gems + 5);
    EXPECT_FALSE(shown("Rewards/Loyalty/Popup"));
    open();
    EXPECT_FALSE(shown("Rewards/Loyalty/Popup"));

    // Thirty days away: five more are due at once, and every one of them is offered and paid in turn. A
    // prize whose reminder was scheduled (1) still counts; one left unclaimed is offered again.
    store->setInt(game::keys::pushNotifSent("3D"), 1);
    // 5 + 715 hours make 720, exactly 30 days since the first start, so a period that ends on this
    // hour already counts as due.
    hours(30 * 24 - 5);
    open();
    tap("Rewards/Loyalty/Popup/Panel/Claim");  // 20
    // A new visit between two claims shows that the unpaid prizes are kept. In the loop below no
    // scene is loaded, so each claim must bring up the next prize itself.
    open();
    int paid = 0;
    for (const char* expected : {"30", "50", "50", "75"}) {
        ASSERT_TRUE(shown("Rewards/Loyalty/Popup")) << expected;
        EXPECT_EQ(textOf("Rewards/Loyalty/Popup/Panel/Gems/Amount"), expected);
        paid += std::stoi(expected);
        tap("Rewards/Loyalty/Popup/Panel/Claim");
    }
    EXPECT_FALSE(shown("Rewards/Loyalty/Popup"));
    // 5 + 20 + 205 gives 230 gems in all, so no prize was skipped or paid twice.
    EXPECT_EQ(GameConstan::GetGem(), gems + 5 + 20 + paid);
    // A paid prize is marked 2, apart from the 1 of a scheduled reminder; a period not yet due has
    // no key.
    EXPECT_EQ(store->getInt(game::keys::pushNotifSent("30D")), 2);
    EXPECT_FALSE(store->hasKey(game::keys::pushNotifSent("45D")));

    // 2160 hours are 90 days. 720 + 1439 stops at 2159, past 45 days (1080) and 60 days (1440) but
    // one hour short of 90; the last hour is added below.
    hours(2160 - 30 * 24 - 1);
    open();
    EXPECT_EQ(textOf("Rewards/Loyalty/Popup/Panel/Gems/Amount"), "100") << "45 and 60 days, not yet 90";
    tap("Rewards/Loyalty/Popup/Panel/Claim");
    EXPECT_EQ(textOf("Rewards/Loyalty/Popup/Panel/Gems/Amount"), "150");
    tap("Rewards/Loyalty/Popup/Panel/Claim");
    EXPECT_FALSE(shown("Rewards/Loyalty/Popup"));
    hours(1);
    open();
    EXPECT_EQ(textOf("Rewards/Loyalty/Popup/Panel/Gems/Amount"), "150") << "the 90-day prize";
}

}  // namespace
