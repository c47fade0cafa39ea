// The newsletter button, the cross-promotion counter by build, the popup's game choice and screenshot
// cycle, and its store links.
#include "game/services/promo.h"

#include "game/services/outreach_settings.h"
#include "game/state/keys.h"
#include "services/outreach_fixture.h"

namespace outreach_test {
namespace {

using game::GameConstan;
using game::MyCrossPromote;
namespace keys = game::keys;

// Loading this fragment once stands for one start of the map: the included counter adds one to
// kMyCrossy and decides whether the popup opens.
constexpr const char* kCounter = R"({"include": "shared/map_cross_promo.json"})";
constexpr const char* kPopup = "CrossPromo/Popup";

class PromoTest : public OutreachTest {
  protected:
    MyCrossPromote& promo() { return part<MyCrossPromote>(kPopup); }
    std::string sprite(const std::string& path) { return part<engine::Image>(path).sprite; }
    // Starts of the counter's screen, from 1, that open the popup.
    std::vector<int> startsShowing(int starts) {
        std::vector<int> out;
        for (int s = 1; s <= starts; ++s) {
            // The count lives in the store and not in the scene, so it survives each load and a
            // second call goes on from where the first ended.
            load(kCounter);
            if (shown(kPopup)) out.push_back(s);
        }
        return out;
    }
};

TEST_F(PromoTest, PopupOpensOnEveryFiftiethStartOrSixtiethOnAmazonUntilALinkIsFollowed) {
    GameConstan::buildType = BuildType::GooglePlay;
    EXPECT_EQ(startsShowing(150), (std::vector<int>{50, 100, 150}));
    EXPECT_EQ(store->getInt(keys::kMyCrossy), 150);
    // Without this the Amazon run would begin at 150 and open the popup on its starts 30 and 90,
    // where the count reaches 180 and 240.
    store->deleteAll();
    GameConstan::buildType = BuildType::Amazon;
    EXPECT_EQ(startsShowing(120), (std::vector<int>{60, 120}));
    store->setInt(keys::kCrossGameOpened, 1);
    // The next start is number 180, three times 60, which would open the popup if no link had been
    // followed.
    store->setInt(keys::kMyCrossy, 179);
    EXPECT_TRUE(startsShowing(1).empty());
    EXPECT_EQ(store->getInt(keys::kMyCrossy), 180) << "the count goes on";
}

TEST_F(PromoTest, SceneCanTurnTheCounterOff) {
    // With 49 stored the next load is the fiftieth. This first half shows that the popup does open
    // when the scene leaves the counter on.
    store->setInt(keys::kMyCrossy, 49);
    load(R"({"include": "shared/map_cross_promo.json", "components": []})");
    EXPECT_TRUE(shown(kPopup));
    // The load above moved the count to 50, so it is set back to make the next load the fiftieth
    // again.
    store->setInt(keys::kMyCrossy, 49);
    // The component looks for the counter on its own object and clears its switch. It can find it
    // only if showCrossPromo was added to that object earlier.
    registry.registerComponent("Off", [](engine::Object& o, const game::layout::Params&) {
        if (auto* c = o.get<game::showCrossPromo>()) c->crossPromo = false;
    });
    load(R"({"include": "shared/map_cross_promo.json", "components": [{"type": "Off"}]})");
    EXPECT_FALSE(shown(kPopup));
}

TEST_F(PromoTest, PopupPresentsTheFirstGameNotYetFollowed) {
    struct Case {
        BuildType build;
        std::vector<int> followed;
        int game;  // 0: the popup hides itself
    };
    // The lowest number without a follow key wins, so following only game 2 still presents game 1.
    // With 1 and 2 followed, Windows goes on to game 3, while Amazon has nothing left and the
    // popup hides.
    for (const Case& c : {Case{BuildType::GooglePlay, {}, 1}, Case{BuildType::GooglePlay, {1}, 2},
                          Case{BuildType::GooglePlay, {2}, 1}, Case{BuildType::Windows, {1, 2}, 3},
                          Case{BuildType::Amazon, {1, 2}, 0}, Case{BuildType::GooglePlay, {1, 2, 3}, 0}}) {
        store->deleteAll();
        GameConstan::buildType = c.build;
        for (int g : c.followed) store->setInt(keys::crossGameOpened(g), 1);
        load(kCounter);
        // The popup is activated by hand, because a single load only brings the count to 1.
        find(kPopup).setActive(true);
        EXPECT_EQ(shown(kPopup), c.game != 0) << c.game;
        if (c.game == 0) continue;
        EXPECT_EQ(promo().idGame, c.game);
        EXPECT_EQ(sprite(std::string(kPopup) + "/Panel/Icon"),
                  "CrossPromoImgs/icon" + std::to_string(c.game));
    }
}

TEST_F(PromoTest, ScreenshotCyclesEveryTwoSecondsFromTheFirstFrame) {
    // With game 1 followed the popup presents game 2, which is why the sprites below are named
    // cross2.
    store->setInt(keys::crossGameOpened(1), 1);
    load(kCounter);
    find(kPopup).setActive(true);
    const std::string shot = std::string(kPopup) + "/Panel/Screenshot";
    std::vector<std::string> frames{sprite(shot)};
    // The sprite is read just before and just after each change: at 1.9 and 2.1 seconds, then 3.9
    // and 4.1, and so on. The fourth name shows the cycle of three wrapping round.
    world->advance(1.9);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sprite(shot), frames.back()) << "still frame " << frames.size();
        world->advance(0.2);
        frames.push_back(sprite(shot));
        world->advance(1.8);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"CrossPromoImgs/cross2_1", "CrossPromoImgs/cross2_2",
                                                "CrossPromoImgs/cross2_3", "CrossPromoImgs/cross2_1",
                                                "CrossPromoImgs/cross2_2"}));
    // Hidden and shown again, it goes on from the frame it had.
    find(kPopup).setActive(false);
    // Ten seconds are worth five changes, which would lead from cross2_2 to cross2_1. The popup
    // shows cross2_3 instead, a single step on, so hidden time does not count.
    world->advance(10);
    find(kPopup).setActive(true);
    EXPECT_EQ(sprite(shot), "CrossPromoImgs/cross2_3");
}

TEST_F(PromoTest, FollowingALinkOpensItsStorePageAndEndsThePromotion) {
    struct Case {
        BuildType build;
        int game;
        int pageOfGame;  // whose App Store page a build without its own store opens
    };
    for (const Case c :
         {Case{BuildType::GooglePlay, 2, 2}, Case{BuildType::Amazon, 1, 1}, Case{BuildType::Windows, 2, 1},
          Case{BuildType::Windows, 3, 1}, Case{BuildType::Mac, 3, 3}}) {
        store->deleteAll();
        links.opened.clear();
        GameConstan::buildType = c.build;
        // Marking all lower games as followed makes the popup present exactly c.game.
        for (int g = 1; g < c.game; ++g) store->setInt(keys::crossGameOpened(g), 1);
        load(kCounter);
        find(kPopup).setActive(true);
        world->frames(1);
        press(std::string(kPopup) + "/Panel/Get");
        // Windows opens an App Store page, so the expected address is looked up as for iOS. Its
        // rows also expect the page of game 1, whichever game was presented.
        const BuildType pageBuild = c.build == BuildType::Windows ? BuildType::IOS : c.build;
        ASSERT_EQ(links.opened.size(), 1u);
        EXPECT_EQ(links.opened[0], game::outreach::promotedGamePage(c.pageOfGame, pageBuild));
        EXPECT_TRUE(platform::isOpenableLink(links.opened[0]));
        // Two keys are written: one for this game, which moves the popup on to the next, and a
        // general one, which keeps the counter from opening it.
        EXPECT_EQ(store->getInt(keys::crossGameOpened(c.game)), 1);
        EXPECT_EQ(store->getInt(keys::kCrossGameOpened), 1);
        EXPECT_FALSE(shown(kPopup));
    }
    EXPECT_TRUE(game::outreach::promotedGamePage(4, BuildType::GooglePlay).empty());
}

TEST_F(PromoTest, CloseButtonShrinksThePopupAway) {
    load(kCounter);
    find(kPopup).setActive(true);
    // The popup gets time to open before the press, and the same time afterwards to shrink, since
    // it is hidden only at the end of that.
    world->advance(0.3);
    press(std::string(kPopup) + "/Panel/Close");
    world->advance(0.3);
    EXPECT_FALSE(shown(kPopup));
    EXPECT_TRUE(links.opened.empty());
}

TEST_F(PromoTest, NewsletterOpensItsPageOnceAndHidesForGood) {
    load(R"({"include": "shared/newsletter_button.json"})");
    ASSERT_TRUE(shown("Newsletter"));
    press("Newsletter");
    EXPECT_EQ(links.opened, std::vector<std::string>{std::string(game::outreach::kNewsletterPage)});
    EXPECT_EQ(store->getInt(keys::kSubscribedNewsletter), 1);
    EXPECT_FALSE(shown("Newsletter"));
    // A fresh load builds a new button, so it can stay hidden only because of the stored key.
    load(R"({"include": "shared/newsletter_button.json"})");
    EXPECT_FALSE(shown("Newsletter"));
    EXPECT_EQ(links.opened.size(), 1u);
}

TEST_F(PromoTest, NewsletterShowsItsRewardWhereTheSceneHasOne) {
    // The reward is a separate object that starts hidden, and the component's parameter names it
    // as "@Reward".
    load(R"({"name": "Reward", "shown": false},
            {"name": "Newsletter", "pointer": true, "components": [{"type": "Button"},
             {"type": "SubscribeNewsletter", "params": {"reward": "@Reward"}}]})");
    press("Newsletter");
    EXPECT_TRUE(shown("Reward"));
    EXPECT_FALSE(shown("Newsletter"));
}

}  // namespace
}  // namespace outreach_test
