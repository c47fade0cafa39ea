// The review prompt by build and copy (map starts, 5 s after a win, the settings button), its answers
// (store page or escaped feedback mail), the plain Apple button and the rate popup.
#include "game/services/review_prompt.h"

#include "game/services/outreach_settings.h"
#include "game/state/keys.h"
#include "services/outreach_fixture.h"

namespace outreach_test {
namespace {

using game::GameConstan;
namespace keys = game::keys;

// The map copy and the win copy share one popup and differ in isWinGameBut. Without it the prompt
// counts starts and may show on loading; with it the prompt waits five seconds and leaves the
// count alone.
constexpr const char* kMapCopy =
    R"({"include": "shared/review_popup.json", "name": "Review", "components": [{"type": "myReview"}]})";
constexpr const char* kWinCopy = R"({"include": "shared/review_popup.json", "name": "Review",
    "components": [{"type": "myReview", "params": {"isWinGameBut": true}}]})";
constexpr const char* kSettingsCopy = R"({"include": "shared/review_button.json"})";

class ReviewTest : public OutreachTest {
  protected:
    void SetUp() override {
        // The base SetUp has to run first, since the next line already writes to the store. Level
        // 5 is above the prompt's lowest level, 3, so tests that say nothing about levels are not
        // stopped by it.
        OutreachTest::SetUp();
        store->setInt(keys::kLevels, 5);
    }
    [[nodiscard]] bool popupShown() const { return shown("Review/Popup"); }
    // Which map starts, counted from 1, show the popup.
    std::vector<int> mapStartsShowing(int starts) {
        std::vector<int> out;
        for (int s = 1; s <= starts; ++s) {
            // Each load is one map start. The count is kept in the store under kAlreadyReviewed,
            // so calls in a row continue it.
            load(kMapCopy);
            if (popupShown()) out.push_back(s);
        }
        return out;
    }
};

TEST_F(ReviewTest, MapPopupShowsOnTheCountedStartsOfItsBuild) {
    struct Case {
        BuildType build;
        std::vector<int> starts;
    };
    // Google Play asks on every second start and Mac on every fourth, both beginning with the
    // first. The other builds never ask, yet their starts are counted to 9 all the same.
    for (const Case& c :
         {Case{BuildType::GooglePlay, {1, 3, 5, 7, 9}}, Case{BuildType::Mac, {1, 5, 9}},
          Case{BuildType::Amazon, {}}, Case{BuildType::IOS, {}}, Case{BuildType::Windows, {}}}) {
        // Each build has to begin at zero. Going on from 9, Google Play would show the popup on
        // other starts than the ones listed.
        store->setInt(keys::kAlreadyReviewed, 0);
        GameConstan::buildType = c.build;
        EXPECT_EQ(mapStartsShowing(9), c.starts) << static_cast<int>(c.build);
        EXPECT_EQ(store->getInt(keys::kAlreadyReviewed), 9);
    }
    GameConstan::buildType = BuildType::GooglePlay;
    store->setInt(keys::kAlreadyReviewed, 0);
    // At level 5 the starts 1 and 3 would show the popup, so three starts are enough to see that
    // level 2 holds it back.
    store->setInt(keys::kLevels, 2);
    EXPECT_TRUE(mapStartsShowing(3).empty()) << "not before level 3";
}

TEST_F(ReviewTest, ShownPopupHasOneOfTheTwoHeadlinesAndTheAnswersOfItsBuild) {
    for (const BuildType build : {BuildType::GooglePlay, BuildType::Mac}) {
        GameConstan::buildType = build;
        store->setInt(keys::kAlreadyReviewed, 0);
        load(kMapCopy);
        ASSERT_TRUE(popupShown());
        EXPECT_TRUE(shown("Review/Effect"));
        // Two booleans that differ mean that exactly one headline is up, whichever of the two was
        // picked.
        EXPECT_NE(shown("Review/Popup/Panel/Headline1"), shown("Review/Popup/Panel/Headline2"));
        EXPECT_EQ(shown("Review/Popup/Panel/AnswersIos"), build == BuildType::Mac);
        EXPECT_EQ(shown("Review/Popup/Panel/Answers"), build != BuildType::Mac);
    }
}

TEST_F(ReviewTest, FiveStarsOpenTheStorePageOfTheBuildAndEndThePrompt) {
    for (const BuildType build : {BuildType::GooglePlay, BuildType::Mac}) {
        // Clears the answer given on the build before, which would keep the popup away. It also
        // removes the level, so that is written again.
        store->deleteAll();
        store->setInt(keys::kLevels, 5);
        links.opened.clear();
        GameConstan::buildType = build;
        load(kMapCopy);
        press(build == BuildType::Mac ? "Review/Popup/Panel/AnswersIos/Love"
                                      : "Review/Popup/Panel/Answers/Star5");
        EXPECT_EQ(links.opened, std::vector<std::string>{std::string(game::outreach::gameStorePage(build))});
        EXPECT_FALSE(popupShown());
        EXPECT_FALSE(shown("Review/Effect"));
        EXPECT_EQ(store->getInt(keys::kReviewSent), 1);
        // Only one start has been counted, so the 5 comes from the answer itself. An answer of
        // fewer stars leaves the count at 1.
        EXPECT_EQ(store->getInt(keys::kAlreadyReviewed), 5);
        EXPECT_TRUE(mapStartsShowing(8).empty());
    }
}

// Any answer ends the prompt through kReviewSent, but here the link is a feedback mail instead of
// the store page. The one counted start and four more give the 5 checked at the end.
TEST_F(ReviewTest, FewerStarsMailFeedbackAndStopThePromptWhileTheCountGoesOn) {
    GameConstan::buildType = BuildType::GooglePlay;
    load(kMapCopy);
    press("Review/Popup/Panel/Answers/Star3");
    ASSERT_EQ(links.opened.size(), 1u);
    EXPECT_EQ(links.opened[0], game::outreach::feedbackMailto(BuildType::GooglePlay, GameConstan::version));
    EXPECT_EQ(store->getInt(keys::kReviewSent), 1);
    EXPECT_EQ(store->getInt(keys::kAlreadyReviewed), 1);
    EXPECT_TRUE(mapStartsShowing(4).empty());
    EXPECT_EQ(store->getInt(keys::kAlreadyReviewed), 5);
}

TEST_F(ReviewTest, StoreAndMailByBuild) {
    struct Case {
        BuildType build;
        const char* subject;
        bool samePageAsIos;
    };
    // Windows has no page or subject of its own: it shares the iOS page and the Google Play
    // subject.
    for (const Case c :
         {Case{BuildType::GooglePlay, "Kitchora%20GP", false},
          Case{BuildType::Amazon, "Kitchora%20Ama", false}, Case{BuildType::IOS, "Kitchora%20IOS", true},
          Case{BuildType::Mac, "Kitchora%20MAC", false}, Case{BuildType::Windows, "Kitchora%20GP", true}}) {
        const std::string mail = game::outreach::feedbackMailto(c.build, 1885);
        // Unescaped, the body reads "version = 1885", a line break and the request for feedback.
        // The equals sign, the line break and the exclamation mark have to be escaped, or they
        // could be taken for parts of the link.
        EXPECT_EQ(mail, std::string("mailto:") + std::string(game::outreach::kSupportMail) +
                            "?subject=" + c.subject +
                            "&body=version%20%3D%201885%0D%0A%20Please%20tell%20us%20how%20we%20can%"
                            "20improve%20the%20game%21");
        EXPECT_TRUE(platform::isOpenableLink(mail));
        const std::string_view page = game::outreach::gameStorePage(c.build);
        EXPECT_TRUE(platform::isOpenableLink(page)) << page;
        EXPECT_EQ(page == game::outreach::gameStorePage(BuildType::IOS), c.samePageAsIos) << page;
    }
    // The value 9 is none of the builds. The store page is then empty, while the mail subject
    // falls back to the Google Play one.
    EXPECT_TRUE(game::outreach::gameStorePage(static_cast<BuildType>(9)).empty());
    EXPECT_EQ(game::outreach::feedbackSubject(static_cast<BuildType>(9)), "Kitchora GP");
}

TEST(MyEscapeURL, EscapesAsFormDataWithSpacesAsPercentTwenty) {
    struct Case {
        const char *in, *out;
    };
    // A space becomes %20 and not the plus of form data, so a real plus has to be written as %2B.
    // The marks - _ . * stay as they are, the tilde does not, and é is escaped as its two UTF-8
    // bytes.
    for (const Case c : {Case{"Kitchora GP", "Kitchora%20GP"}, Case{"a+b&c=d?", "a%2Bb%26c%3Dd%3F"},
                         Case{"line\r\nnext", "line%0D%0Anext"}, Case{"-_.*~", "-_.*%7E"},
                         Case{"caf\xC3\xA9", "caf%C3%A9"}, Case{"", ""}})
        EXPECT_EQ(game::outreach::MyEscapeURL(c.in), c.out) << c.in;
}

TEST_F(ReviewTest, WinCopyShowsFiveSecondsAfterAWinOnItsBuilds) {
    struct Case {
        BuildType build;
        int levels;
        bool shows;
    };
    // Level 3 is just enough and level 2 is not, the same limit as on the map.
    for (const Case c : {Case{BuildType::GooglePlay, 5, true}, Case{BuildType::Mac, 3, true},
                         Case{BuildType::Windows, 5, false}, Case{BuildType::Amazon, 5, false},
                         Case{BuildType::GooglePlay, 2, false}}) {
        GameConstan::buildType = c.build;
        store->setInt(keys::kLevels, c.levels);
        load(kWinCopy);
        // The checks stand at 4.9 and 5.1 seconds, on either side of the five-second wait.
        world->advance(4.9);
        EXPECT_FALSE(popupShown());
        world->advance(0.2);
        EXPECT_EQ(popupShown(), c.shows) << static_cast<int>(c.build) << " " << c.levels;
        EXPECT_FALSE(store->hasKey(keys::kAlreadyReviewed)) << "only the map copy counts";
    }
    // The value 2 counts as reviewed just like 1. The object is hidden as a whole, not only its
    // popup, which is why "Review" itself is checked.
    store->setInt(keys::kReviewSent, 2);
    GameConstan::buildType = BuildType::GooglePlay;
    load(kWinCopy);
    EXPECT_FALSE(shown("Review")) << "a reviewed player's copy hides itself";
}

TEST_F(ReviewTest, SettingsButtonOpensTheStoreAndHidesForGood) {
    for (const BuildType build : kBuilds) {
        store->deleteAll();
        GameConstan::buildType = build;
        // With an empty store every build except iOS offers the button, including Amazon and
        // Windows, where the map prompt never shows.
        load(kSettingsCopy);
        EXPECT_EQ(shown("ReviewButton"), build != BuildType::IOS) << static_cast<int>(build);
    }
    GameConstan::buildType = BuildType::Amazon;
    store->deleteAll();
    store->setInt(keys::kReviewSent, 1);
    load(kSettingsCopy);
    EXPECT_FALSE(shown("ReviewButton"));
    store->deleteAll();
    load(kSettingsCopy);
    press("ReviewButton");
    // back() is the link just opened by the press.
    EXPECT_EQ(links.opened.back(), game::outreach::gameStorePage(BuildType::Amazon));
    EXPECT_FALSE(shown("ReviewButton"));
    EXPECT_EQ(store->getInt(keys::kReviewSent), 1);
}

// A key of another value still lets the map copy ask; the answer then marks it 2.
TEST_F(ReviewTest, RatingOverAnOddReviewKeyMarksItTwo) {
    GameConstan::buildType = BuildType::GooglePlay;
    // The key exists but holds 0, which does not count as an answer, so the popup still shows.
    // With no key at all, the same five stars would store 1.
    store->setInt(keys::kReviewSent, 0);
    load(kMapCopy);
    press("Review/Popup/Panel/Answers/Star5");
    EXPECT_EQ(store->getInt(keys::kReviewSent), 2);
}

TEST_F(ReviewTest, AppleReviewButtonOpensTheStoreOnceThenStaysHidden) {
    GameConstan::buildType = BuildType::IOS;
    load(R"({"include": "shared/review_link_button.json"})");
    ASSERT_TRUE(shown("ReviewLink/Button"));
    press("ReviewLink/Button");
    world->frames(1);
    EXPECT_EQ(links.opened,
              std::vector<std::string>{std::string(game::outreach::gameStorePage(BuildType::IOS))});
    EXPECT_FALSE(shown("ReviewLink/Button"));
    // As with five stars in the prompt, the press itself sets the count to 5. Both parts of the
    // button then stay hidden on the next load.
    EXPECT_EQ(store->getInt(keys::kAlreadyReviewed), 5);
    load(R"({"include": "shared/review_link_button.json"})");
    EXPECT_FALSE(shown("ReviewLink/Button"));
    EXPECT_FALSE(shown("ReviewLink/Link"));
    EXPECT_EQ(links.opened.size(), 1u);
}

TEST_F(ReviewTest, RatePopupShowsTheStoredTextAndClosesAwayFromALevel) {
    store->setString(keys::kRateText, "Rate the kitchen");
    load(R"({"include": "shared/rating_popup.json"})");
    find("RatingPopup").setActive(true);
    world->advance(0.3);
    EXPECT_EQ(part<engine::Text>("RatingPopup/Panel/Text").text, "Rate the kitchen");
    press("RatingPopup/Panel/Rate");
    // The popup also stays open after such a press, so Close is needed to put it away.
    EXPECT_TRUE(shown("RatingPopup")) << "rating away from a level does nothing";
    press("RatingPopup/Panel/Close");
    world->advance(0.3);
    EXPECT_FALSE(shown("RatingPopup"));
    find("RatingPopup").setActive(true);
    world->advance(0.3);
    // Closing shrinks the popup, so its scale has to be restored on opening or it would come back
    // too small to see.
    EXPECT_FLOAT_EQ(find("RatingPopup").localScale.x, 1) << "it opens full size again";
}

}  // namespace
}  // namespace outreach_test
