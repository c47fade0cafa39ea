// The free coins and gems window of the shipped map fragment over a recording advert service on a
// settable clock: the reward by tab, the one-time page rewards on both tabs, and the video that pays only
// when watched to the end and is refused during its cool-down.
#include "ads_fixture.h"
#include "game/meta/seasonal/free_coin_gem.h"
#include "game/services/outreach_services.h"
#include "game/state/game_constan.h"
#include "platform/links.h"

namespace ads_test {
namespace {

using game::FreeCoinGem;
using game::GameConstan;
using platform::AdvertCompletion;

const std::string kWindow = "Root/Seasonal/FreeWindow";
const std::string kPanel = kWindow + "/Panel/";
const std::string kReward = kWindow + "/Reward";

class FreeWindow : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        FreeCoinGem::coinChoose = false;
        game::outreach::OutreachServices services;
        services.links = &links;
        game::outreach::bind(services);
    }
    void TearDown() override {
        game::outreach::bind({});
        AdsTest::TearDown();
    }
    void open() {
        load(R"({"include": "shared/seasonal_map.json"})");
        find(kWindow).setActive(true);
        world->frames(2);
    }
    // Closes the reward popup as the player would: it pays then.
    void closeReward() {
        ASSERT_TRUE(shown(kReward));
        press(kReward + "/Panel/OK");
        world->frames(20);
    }
    [[nodiscard]] bool live(const std::string& button) const {
        return part<engine::Button>(kPanel + button).interactable;
    }
    platform::RecordingLinks links;
};

TEST_F(FreeWindow, EachPageRewardPaysOnceByTabAndGreysOnBothTabs) {
    open();
    const int gems = GameConstan::GetGem(), coins = GameConstan::GetCoin();
    press(kPanel + "Gems/Like");
    EXPECT_EQ(GameConstan::GetGem(), gems) << "the popup pays when closed";
    closeReward();
    EXPECT_EQ(GameConstan::GetGem(), gems + 2) << "no tab chosen yet: the gem tab";
    EXPECT_FALSE(live("Gems/Like"));
    EXPECT_FALSE(live("Coins/Like"));
    EXPECT_TRUE(shown(kPanel + "Gems/Like/Checkmark"));
    EXPECT_TRUE(live("Coins/Like2"));

    press(kPanel + "CoinTab");
    EXPECT_TRUE(shown(kPanel + "Coins"));
    EXPECT_FALSE(shown(kPanel + "Gems"));
    press(kPanel + "Coins/Store");
    closeReward();
    EXPECT_EQ(GameConstan::GetCoin(), coins + 100);
    // The newsletter greys at the tap and offers its reward a second later.
    press(kPanel + "Coins/Newsletter");
    EXPECT_FALSE(live("Gems/Newsletter"));
    EXPECT_FALSE(shown(kReward));
    world->advance(1.1);
    closeReward();
    EXPECT_EQ(GameConstan::GetCoin(), coins + 200);
    EXPECT_EQ(links.opened.size(), 3u);

    // Shown again in a new scene, the taken rewards stay greyed by their keys.
    open();
    for (const char* b : {"Coins/Like", "Gems/Like", "Coins/Store", "Gems/Store", "Coins/Newsletter"})
        EXPECT_FALSE(live(b)) << b;
    EXPECT_TRUE(live("Gems/Like2"));
}

TEST_F(FreeWindow, TheVideoPaysOnCompletionOnlyAndIsRefusedDuringItsCooldown) {
    controller();
    open();
    const int gems = GameConstan::GetGem();
    press(kPanel + "Gems/Video");
    ASSERT_TRUE(adverts.showing());
    adverts.complete(AdvertCompletion::Skipped);
    EXPECT_FALSE(shown(kReward)) << "closed early: nothing";

    press(kPanel + "Gems/Video");
    adverts.complete(AdvertCompletion::Completed);
    closeReward();
    EXPECT_EQ(GameConstan::GetGem(), gems + 2);
    EXPECT_TRUE(store->hasKey("show ads"));
    EXPECT_EQ(textOf(kPanel + "Countdown"), "02:59");

    const int shows = adverts.count("show");
    press(kPanel + "Gems/Video");
    EXPECT_EQ(adverts.count("show"), shows) << "refused during the cool-down";
    EXPECT_FALSE(adverts.showing());

    minutes(1.5);
    world->frames(1);
    EXPECT_EQ(textOf(kPanel + "Countdown"), "01:29");
    minutes(2);
    world->frames(1);
    EXPECT_FALSE(store->hasKey("show ads"));
    EXPECT_FALSE(GameConstan::watchAds);
    EXPECT_FALSE(shown(kPanel + "Countdown"));
    press(kPanel + "Gems/Video");
    EXPECT_TRUE(adverts.showing());
}

TEST_F(FreeWindow, WithoutAnAdvertServiceTheNoVideoNoticeShows) {
    controller();
    adverts.isSupported = false;
    open();
    press(kPanel + "Gems/Video");
    EXPECT_TRUE(shown(kWindow + "/NoVideo"));
    press(kWindow + "/NoVideo/Panel/OK");
    EXPECT_FALSE(shown(kWindow + "/NoVideo"));
}

}  // namespace
}  // namespace ads_test
