// The gift box (a random prize by level, a caller's gems, or a gate's gems with the restaurant opened
// and announced) and the not-ready popup with its jump to the next key level.
#include "game/map/gift_box.h"

#include "engine/text.h"
#include "game/map/new_restaurant_popup.h"
#include "game/state/keys.h"
#include "map/map_parts_fixture.h"

namespace map_parts_test {
namespace {

using game::GameConstan;
using game::GameSetting;
using game::MyRewardNotReady;
using game::myRewardsGems;

constexpr const char* kPopups = R"({"include": "shared/map_popups.json"})";
constexpr const char* kBox = "MapPopups/GiftBox";

// The tests measure what a showing paid by the change in the wallet, so they need no known
// starting balance and can show the same box several times in one test.
class GiftBoxTest : public MapPartsTest {
  protected:
    myRewardsGems& box() { return part<myRewardsGems>(kBox); }
    // Shows the box, taps it open and claims; returns the gems and coins it paid.
    std::pair<int, int> openAndClaim() {
        // Both balances are read before the box shows. The returned pair is therefore what this
        // one showing added, even when earlier showings in the same loop have already paid.
        const int gems = GameConstan::GetGem(), coins = GameConstan::GetCoin();
        find(kBox).setActive(true);
        world->advance(0.3);
        EXPECT_TRUE(shown(std::string(kBox) + "/TapAnywhere"));
        press(std::string(kBox) + "/TapAnywhere");
        press(std::string(kBox) + "/Panel/Claim");
        press(std::string(kBox) + "/Panel/Claim");  // a second press during the closing pays nothing
        // The closing needs world time. Once the box is hidden again, the next setActive(true)
        // begins a new showing, which the loops below rely on.
        world->advance(0.3);
        EXPECT_FALSE(shown(kBox));
        return {GameConstan::GetGem() - gems, GameConstan::GetCoin() - coins};
    }
};

TEST(GiftBonus, PrizeGrowsWithTheLevelInThreeBands) {
    struct Case {
        int level, gems, coins;
    };
    // Levels 500 and 501 lie on either side of a band edge. The total drops there from 18 gems to
    // 12 and from 550 coins to 467, so the prize grows inside a band but not across its edge.
    for (const Case c : {Case{1, 2, 300}, Case{500, 18, 550}, Case{501, 12, 467}, Case{1550, 21, 687}}) {
        const game::GiftBonus bonus = game::giftBonus(c.level);
        // giftBonus gives only the part above the base, so the base constant is added back to
        // compare with the total a player receives.
        EXPECT_EQ(bonus.gems + myRewardsGems::kGemBase, c.gems) << c.level;
        EXPECT_EQ(bonus.coins + myRewardsGems::kCoinBase, c.coins) << c.level;
    }
}

TEST_F(GiftBoxTest, RandomGiftPaysTheAmountItShowsOnce) {
    GameSetting::Num_Levels = 500;
    load(kPopups);
    bool sawGems = false, sawCoins = false;
    // The kind of prize is drawn at random, so seeds 1 to 39 are tried until both kinds have come
    // up. The check after the loop fails if one kind never appeared, since its branch would then
    // have tested nothing.
    for (int seed = 1; seed < 40 && !(sawGems && sawCoins); ++seed) {
        world->random().seed(static_cast<std::uint64_t>(seed));
        const auto [gems, coins] = openAndClaim();
        // A draw of 1 pays gems and any other value is taken as coins. At level 500 the expected
        // amounts are the 18 gems and 550 coins of the table in the test above.
        if (box().randy == 1) {
            sawGems = true;
            EXPECT_EQ(gems, 18);
            EXPECT_EQ(coins, 0);
            EXPECT_EQ(textOf(std::string(kBox) + "/Panel/Gem/Amount"), "18");
        } else {
            sawCoins = true;
            EXPECT_EQ(gems, 0);
            EXPECT_EQ(coins, 550);
            EXPECT_EQ(textOf(std::string(kBox) + "/Panel/Coins/Amount"), "550");
        }
        EXPECT_FALSE(shown(std::string(kBox) + "/Panel/Claim"));
    }
    EXPECT_TRUE(sawGems && sawCoins);
}

TEST_F(GiftBoxTest, ForcedGemsPayExactly) {
    load(kPopups);
    // The forced value replaces the whole prize: neither the base nor the level bonus is added, so
    // 1 pays exactly 1 gem. It falls back to 0 after the showing.
    box().forceGemValue = 1;
    EXPECT_EQ(openAndClaim(), std::make_pair(1, 0));
    EXPECT_EQ(box().forceGemValue, 0) << "for one showing";
}

// The box's own gate value serves every showing, so the second gate behind the same box pays it too.
TEST_F(GiftBoxTest, EveryShowingOfAGateBoxPaysItsGemsAndOpensItsRestaurant) {
    // The level adds a quarter of itself in whole numbers: 150 / 4 is 37, so a gate value of 10
    // pays 47 and one of 20 pays 57.
    GameSetting::Num_Levels = 150;
    load(kPopups);
    // Set once, outside the loop, while the restaurant is set for each showing. The second pass
    // pays 47 again only if the first did not use the value up.
    box().customGemValue = 10;
    for (int restaurant : {5, 6}) {
        SCOPED_TRACE(restaurant);
        box().unlockRestaurant = restaurant;
        EXPECT_EQ(openAndClaim(), std::make_pair(10 + 150 / 4, 0));
        // The opening must reach both the saved key and the flag in memory.
        EXPECT_EQ(store->getInt(game::keys::keyRestaurant(restaurant), 0), 1);
        EXPECT_TRUE(GameConstan::unlockedRestaurant[static_cast<std::size_t>(restaurant)]);
        EXPECT_TRUE(shown("MapPopups/NewRestaurant"));
        EXPECT_TRUE(shown("MapPopups/NewRestaurant/Panel/Titles/Title" + std::to_string(restaurant)));
    }
    EXPECT_EQ(map().checks, 2);
    EXPECT_EQ(part<game::UnlockedNewRestaurant>("MapPopups/NewRestaurant").mapNr, 2)
        << "kept from restaurant 5";

    // A caller's gate value wins over the box's for its showing.
    box().unlockRestaurant = 8;
    // customGemValue is still 10 here, so the 57 gems paid show that the caller's 20 was used in
    // its place and not added to it.
    box().nextCustomGemValue = 20;
    EXPECT_EQ(openAndClaim(), std::make_pair(20 + 150 / 4, 0));
}

TEST_F(GiftBoxTest, NotReadyPopupTellsKeysOrTheLevelToReach) {
    // The stub translates one key and returns the others unchanged, so the expected message does
    // not depend on any language table.
    engine::Text::setLocalizer([](std::string_view key) {
        return key == MyRewardNotReady::kNotReadyKey ? std::string("Not ready yet") : std::string(key);
    });
    load(kPopups);
    GameConstan::nrCurrentKeys = 1;
    auto& keysPopup = part<MyRewardNotReady>("MapPopups/NotReadyKeys");
    keysPopup.unlockRestaurant = 2;
    // For this popup the argument is a restaurant: with one key held, restaurant 2 reads 1/5 and
    // restaurant 3 reads 1/7. The level popup below is given a level instead.
    keysPopup.OpenRewardNotReady(2);
    find("MapPopups/NotReadyKeys").setActive(true);
    EXPECT_EQ(textOf("MapPopups/NotReadyKeys/Panel/Keys"), "1/5");
    EXPECT_TRUE(shown("MapPopups/NotReadyKeys/Panel/KeyHint"));
    EXPECT_FALSE(shown("MapPopups/NotReadyKeys/Panel/Message"));
    keysPopup.OpenRewardNotReady(3);
    EXPECT_EQ(textOf("MapPopups/NotReadyKeys/Panel/Keys"), "1/7");
    EXPECT_FALSE(shown("MapPopups/NotReadyKeys/Panel/KeyHint"));

    auto& levelPopup = part<MyRewardNotReady>("MapPopups/NotReadyLevel");
    levelPopup.OpenRewardNotReady(30);
    find("MapPopups/NotReadyLevel").setActive(true);  // showing must not look the key up again
    EXPECT_EQ(textOf("MapPopups/NotReadyLevel/Panel/Message"), "Not ready yet 30");
    EXPECT_FALSE(shown("MapPopups/NotReadyLevel/Panel/Keys"));
    // The localizer is set on the Text class, not on one object, so it is cleared here to keep the
    // stub out of later tests.
    engine::Text::setLocalizer({});
}

TEST_F(GiftBoxTest, FindingAKeyTapsTheFirstKeyLevelNotWon) {
    load(kPopups);
    const auto& levels = GameConstan::levelsKey;
    // With the first three keys won, the search has to pass over indexes 0 to 2 and stop at
    // levelsKey[3].
    for (std::size_t i = 0; i < 3; ++i) GameConstan::unlockedKey[i] = true;
    const std::string popup = "MapPopups/NotReadyKeys";
    find(popup).setActive(true);
    press(popup + "/Panel/FindKey");
    EXPECT_EQ(GameSetting::Num_Levels, levels[3]);
    // Comparing the whole list also proves that the press tapped one level only.
    EXPECT_EQ(map().taps, std::vector<int>{levels[3]});
    world->advance(0.3);
    EXPECT_FALSE(shown(popup));

    for (std::size_t i = 0; i < GameConstan::unlockedKey.size(); ++i) GameConstan::unlockedKey[i] = true;
    find(popup).setActive(true);
    press(popup + "/Panel/FindKey");
    world->advance(0.3);
    // The one tap left in the list is from the first half of the test.
    EXPECT_EQ(map().taps.size(), 1u) << "every key won: nothing to tap";
    EXPECT_FALSE(shown(popup));
}

}  // namespace
}  // namespace map_parts_test
