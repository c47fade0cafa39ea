// The rewarded-video controller over a recording advert service: the start-up gate, one video at a
// time, a reward only for a video watched to the end, and the dispatch by kind to targets that may be
// gone; the lives popup's purchase and video cool-down on a settable clock.
#include "ads_fixture.h"
#include "game/map/gift_box.h"
#include "game/services/ads_c.h"
#include "game/services/lives.h"
#include "game/services/reward_popups.h"
#include "game/services/video_buttons.h"
#include "game/serving/cupcake.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "platform/moment.h"

namespace ads_test {
namespace {

using game::AdsC;
using game::GameConstan;
using platform::AdvertCompletion;
namespace keys = game::keys;
namespace lives = game::lives;

constexpr const char* kMap = R"({"include": "shared/lives_cupcakes_map.json"})";
// Ends in a slash so that child names can be appended directly; the two paths below do not, so
// their children are added with a leading slash. It must stay above them, since they are built
// from it during start-up in order of definition.
const std::string kRoot = "Root/LivesAndCupcakes/";
const std::string kPopup = kRoot + "LivesPopup";
const std::string kReward = kRoot + "VideoReward";

TEST(AdvertGate, OpensFromLevelTenAboveThreeGigabytesInAboutOneStartOfFive) {
    struct Case {
        int levels, memory;
        bool ever;
    };
    // The cases sit on both edges: 9 levels fails and 10 passes, 3072 MB fails and 3073 passes.
    // The first has ample memory and the second enough levels, so each refusal has one cause.
    for (const Case& c :
         {Case{9, 8192, false}, Case{10, 3072, false}, Case{10, 3073, true}, Case{40, 8192, true}}) {
        engine::Random random;
        // The same seed for each case gives a repeatable count, so the bounds below cannot fail by
        // chance from run to run.
        random.seed(11);
        int open = 0;
        for (int i = 0; i < 1000; ++i) open += game::ads::startupGate(c.levels, c.memory, random) ? 1 : 0;
        if (!c.ever) {
            EXPECT_EQ(open, 0) << c.levels << " levels, " << c.memory << " MB";
        } else {
            // One start in five gives about 200 of 1000. The standard deviation is about 12.6, so
            // limits 60 away on either side leave room for another seed or generator while still
            // catching odds such as one in ten or one in three.
            EXPECT_GT(open, 140) << c.levels << " levels, " << c.memory << " MB";
            EXPECT_LT(open, 260) << c.levels << " levels, " << c.memory << " MB";
        }
    }
}

TEST_F(AdsTest, AControllerStartsTheServiceOnlyThroughTheGateAndASecondOneIsDiscarded) {
    store->setInt(keys::kLevels, 30);
    // Thirty levels would pass the gate, so the memory alone keeps the service from being
    // initialized. The controller still registers itself as the instance.
    device.memory = 2048;
    AdsC& first = controller();
    EXPECT_EQ(adverts.count("initialize"), 0);
    EXPECT_EQ(AdsC::instance.get(), &first);
    engine::Object& again = world->create("Adverts2");
    again.add<AdsC>();
    world->frames(2);
    EXPECT_EQ(AdsC::instance.get(), &first);
    // The second controller takes its whole object with it, not just the component.
    EXPECT_EQ(world->find("Adverts2"), nullptr);
    // Leaving writes the lives and the moment of leaving.
    EXPECT_TRUE(store->hasKey(keys::kLifes));
    EXPECT_FALSE(store->getString(keys::kDateOfExit).empty());
}

TEST_F(AdsTest, OnlyAVideoWatchedToTheEndGrantsAndEveryOtherEndFreesTheButtons) {
    load(kMap);
    AdsC& ads = controller();
    struct Case {
        const char* name;
        std::function<void()> end;
        bool rewarded;
    };
    // The endings are stored as callables and run later, in the middle of the loop body, so one
    // sequence of checks serves both completions and a failure. Only the first grants the reward.
    const Case cases[] = {
        {"completed", [&] { adverts.complete(AdvertCompletion::Completed); }, true},
        {"closed early", [&] { adverts.complete(AdvertCompletion::Skipped); }, false},
        {"undetermined", [&] { adverts.complete(AdvertCompletion::Unknown); }, false},
        {"failed", [&] { adverts.fail(); }, false},
    };
    for (const Case& c : cases) {
        // The completed case leaves a cool-down and a heart flag behind. Without these resets the
        // later cases would see its reward as their own.
        store->deleteKey(lives::kVideoCooldown);
        GameConstan::isHeartReward = false;
        // Set to true so that finding it false after an unrewarded end shows that the controller
        // cleared it.
        GameConstan::watchAds = true;
        // The lives popup is the target of the "1heart" kind, so it has to be active, and started
        // by a frame, before the video ends.
        find(kPopup).setActive(true);
        world->frames(1);
        AdsC::adsFree = "1heart";
        // Empty until the callback runs, which tells "not answered yet" apart from "answered with
        // false".
        std::optional<bool> answer;
        ads.showReward([&](bool r) { answer = r; });
        ASSERT_TRUE(adverts.showing()) << c.name;
        // A second button while the video plays is answered at once and leaves it running.
        std::optional<bool> second;
        ads.showReward([&](bool r) { second = r; });
        // Checked before the video is ended, so the refusal cannot come from the ending. The first
        // callback is still answered below with its own result.
        EXPECT_EQ(second, false) << c.name;
        c.end();
        EXPECT_EQ(answer, c.rewarded) << c.name;
        EXPECT_EQ(GameConstan::isHeartReward, c.rewarded) << c.name;
        EXPECT_EQ(store->hasKey(lives::kVideoCooldown), c.rewarded) << c.name;
        EXPECT_EQ(shown(kReward), c.rewarded) << c.name;
        if (!c.rewarded) {
            EXPECT_FALSE(GameConstan::watchAds) << c.name;
        }
        // A video still pending here would make the next pass's request be refused like the second
        // one above.
        EXPECT_FALSE(ads.videoPending()) << c.name;
        // Hidden again so that the next pass sees the reward popup only if its own ending opened
        // it.
        find(kReward).setActive(false);
    }
}

TEST_F(AdsTest, NoVideoOnUnsupportedDevicesOrOnTheBuildsWithoutVideos) {
    AdsC& ads = controller();
    adverts.isSupported = false;
    std::optional<bool> answer;
    GameConstan::watchAds = true;
    // No completion is simulated: the refusal is delivered inside the call, and it also clears the
    // flag set just above.
    ads.showReward([&](bool r) { answer = r; });
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(GameConstan::watchAds);
    // Support is switched back on so that the refusals below can come only from the build type.
    adverts.isSupported = true;
    for (auto build : {GameConstan::BuildType::Amazon, GameConstan::BuildType::Mac}) {
        GameConstan::buildType = build;
        answer.reset();
        ads.showReward([&](bool r) { answer = r; });
        EXPECT_EQ(answer, false);
    }
    // Counts the whole test, so neither the unsupported device nor either build got as far as
    // showing a video.
    EXPECT_EQ(adverts.count("show"), 0);
}

TEST_F(AdsTest, EveryKindWithoutItsTargetGrantsNothing) {
    AdsC& ads = controller();
    // No map is loaded, so even the valid kinds have nothing to receive them. The empty string and
    // "1Heart", which differs from "1heart" only in case, stand for kinds that match nothing.
    for (const char* kind : {"free1gem", "free2gem", "freeDoubleEarnings", "free100coins", "1heart",
                             "CupcakesSkip1HourEarnings", "freeContinue", "", "1Heart"}) {
        EXPECT_FALSE(game::ads::hasTarget(kind)) << kind;
        AdsC::adsFree = kind;
        ads.showReward();
        // The video does play and complete; a missing target withholds the reward but does not
        // block the request.
        ASSERT_TRUE(adverts.complete()) << kind;
        EXPECT_FALSE(GameConstan::isHeartReward || GameConstan::isGemReward) << kind;
        EXPECT_FALSE(store->hasKey(lives::kVideoCooldown)) << kind;
    }
}

TEST_F(AdsTest, EachKindReachesItsOwnTargetOnTheMap) {
    load(kMap);
    AdsC& ads = controller();
    // The targets are looked up among live popups, so all three are opened and given a frame
    // before any kind is tested.
    for (const std::string popup : {"FreeGem", "LivesPopup", "CupcakeWindow"})
        find(kRoot + popup).setActive(true);
    world->frames(1);
    for (const char* kind : {"free1gem", "1heart", "CupcakesSkip1HourEarnings"})
        EXPECT_TRUE(game::ads::hasTarget(kind));
    // These two kinds have no target on this map, even with all three popups open.
    EXPECT_FALSE(game::ads::hasTarget("freeDoubleEarnings"));
    EXPECT_FALSE(game::ads::hasTarget("freeContinue"));

    AdsC::adsFree = "free1gem";
    ads.showReward();
    adverts.complete();
    EXPECT_TRUE(GameConstan::isGemReward && GameConstan::Earn1GemVideo);
    EXPECT_FALSE(shown(kRoot + "FreeGem"));
    EXPECT_TRUE(shown(kReward + "/Panel/Gem"));
    press(kReward + "/Panel/Collect");
    EXPECT_EQ(GameConstan::GetGem(), 4);
    EXPECT_TRUE(GameConstan::ClosePopupEarn1GemVideo);

    AdsC::adsFree = "CupcakesSkip1HourEarnings";
    // The cupcake reward marks the window as watched and must also release the buttons, so the
    // flag starts out true.
    GameConstan::watchAds = true;
    ads.showReward();
    adverts.complete();
    EXPECT_TRUE(part<game::GetCupcakes>(kRoot + "CupcakeWindow").watchedVideo);
    EXPECT_FALSE(GameConstan::watchAds);
}

TEST_F(AdsTest, TheKindIsTakenWhenTheVideoIsAskedFor) {
    load(kMap);
    AdsC& ads = controller();
    find(kPopup).setActive(true);
    world->frames(1);
    AdsC::adsFree = "1heart";
    ads.showReward();
    // Changed while the video runs. The reward still goes to "1heart", which was current at the
    // request, and the new value is left untouched for the next one.
    AdsC::adsFree = "free1gem";
    adverts.complete();
    EXPECT_TRUE(GameConstan::isHeartReward);
    EXPECT_FALSE(GameConstan::isGemReward);
    EXPECT_EQ(AdsC::adsFree, "free1gem");
}

TEST_F(AdsTest, TheLifeVideoCoolsDownForTenMinutesOrFiveWithTheHeartBoost) {
    load(kMap);
    AdsC& ads = controller();
    // The pass without the boost must come first: the boost key set by the second pass is not
    // removed within the loop.
    for (const auto& [boost, start] : {std::pair{false, "10:00"}, std::pair{true, "05:00"}}) {
        if (boost) store->setInt(keys::kBoostShopHeart, 1);
        // Starting from zero makes the single collected life visible as exactly 1 in both passes.
        store->setInt(keys::kPlayerHeart, 0);
        find(kPopup).setActive(true);
        world->frames(1);
        // The test does not set the kind itself and SetUp cleared it, so the button has to supply
        // it before asking for the video.
        press(kPopup + "/Panel/Watch/Button");
        adverts.complete();
        ASSERT_TRUE(shown(kReward));
        press(kReward + "/Panel/Collect");
        world->advance(0.3);
        EXPECT_EQ(GameConstan::GetHeart(), 1);
        find(kPopup).setActive(true);
        world->frames(1);
        EXPECT_EQ(textOf(kPopup + "/Panel/Watch/Countdown"), start) << boost;
        EXPECT_FALSE(shown(kPopup + "/Panel/Watch/Button"));
        // Both passes arrive at the same remainder: 10 - 7 = 3 minutes without the boost and 5 - 2
        // = 3 with it.
        minutes(boost ? 2 : 7);
        world->frames(1);
        EXPECT_EQ(textOf(kPopup + "/Panel/Watch/Countdown"), "03:00") << boost;
        // Reopened after the end moment, the first frame clears the keys and frees the button.
        find(kPopup).setActive(false);
        // Three minutes remain, so 3.01 puts the clock 0.6 seconds past the end. The popup is
        // closed meanwhile, which leaves the clean-up to its reopening.
        minutes(3.01);
        GameConstan::watchAds = true;
        find(kPopup).setActive(true);
        world->frames(1);
        EXPECT_FALSE(store->hasKey(lives::kVideoCooldown));
        EXPECT_FALSE(store->hasKey(lives::kVideoStart));
        EXPECT_FALSE(store->hasKey(lives::kVideoEnd));
        EXPECT_FALSE(GameConstan::watchAds);
        EXPECT_TRUE(shown(kPopup + "/Panel/Watch/Button"));
        EXPECT_FALSE(shown(kPopup + "/Panel/Watch/Countdown"));
        // Closed so that the next pass's setActive(true) is a real activation and not a call on an
        // already open popup.
        find(kPopup).setActive(false);
    }
    (void)ads;
}

TEST_F(AdsTest, LivesForFiveGemsFillUpToFullAndNeverSellToAFullPlayer) {
    load(kMap);
    struct Case {
        int lives, gems;
        bool boost;
        int wantLives, wantGems;
        bool gemPopup;
    };
    // Full is 3 lives, or 5 with the boost, and a purchase costs 5 gems however many lives are
    // missing: 2 lives and 9 gems with the boost become 5 and 4. With 4 gems nothing is sold and
    // the gem popup opens. Three lives are full without the boost but not with it, and 500 lives
    // are neither sold to nor cut back to full.
    const Case cases[] = {
        {0, 5, false, 3, 0, false}, {0, 4, false, 0, 4, true}, {2, 9, true, 5, 4, false},
        {3, 9, false, 3, 9, false}, {3, 9, true, 5, 4, false}, {500, 9, false, 500, 9, false},
        {5, 9, true, 5, 9, false},
    };
    for (const Case& c : cases) {
        store->setInt(keys::kPlayerHeart, c.lives);
        store->setInt(keys::kPlayerGems, c.gems);
        if (c.boost) {
            store->setInt(keys::kBoostShopHeart, 1);
        } else {
            // The store lives through all the cases, so a boost from an earlier one has to be
            // removed explicitly.
            store->deleteKey(keys::kBoostShopHeart);
        }
        // Hidden first, so that seeing it afterwards means this case's purchase opened it.
        find(kRoot + "NotEnoughGems").setActive(false);
        find(kPopup).setActive(true);
        world->advance(0.3);
        press(kPopup + "/Panel/Buy");
        world->advance(0.3);
        const std::string what = std::to_string(c.lives) + " lives, " + std::to_string(c.gems) + " gems";
        EXPECT_EQ(GameConstan::GetHeart(), c.wantLives) << what;
        EXPECT_EQ(GameConstan::GetGem(), c.wantGems) << what;
        EXPECT_EQ(shown(kRoot + "NotEnoughGems"), c.gemPopup) << what;
        find(kPopup).setActive(false);
    }
}

TEST_F(AdsTest, TheLifeRewardPopupPaysOnceAndThenOpensTheTappedLevel) {
    load(kMap);
    controller();
    store->setInt(keys::kPlayerHeart, 0);
    // These two globals stand for a level tapped without lives. The test never opens the lives
    // popup itself; the frame below has to do so because of them.
    GameConstan::whenNoheart = true;
    GameConstan::LevelUnlockWhenNoHeart = 2;
    world->frames(1);
    ASSERT_TRUE(shown(kPopup));
    press(kPopup + "/Panel/Watch/Button");
    adverts.complete();
    EXPECT_EQ(textOf(kReward + "/Panel/Amount"), "x 1");
    EXPECT_TRUE(shown(kReward + "/Panel/Heart"));
    press(kReward + "/Panel/Collect");
    EXPECT_EQ(GameConstan::GetHeart(), 1);
    // Collecting settles both flags. Had the heart flag stayed set, the second press below could
    // pay again.
    EXPECT_FALSE(GameConstan::whenNoheart);
    EXPECT_FALSE(GameConstan::isHeartReward);
    // Closed a second time, it pays nothing more.
    press(kReward + "/Panel/Collect");
    EXPECT_EQ(GameConstan::GetHeart(), 1);
}

// The map's own video button: hidden on devices of 3072 MB or less and on the builds without videos;
// after a video, watched or skipped, the gift box opens for one gem and the button goes.
TEST_F(AdsTest, TheSelfStandingVideoButtonOpensTheGiftBoxForOneGemAfterAVideo) {
    // Two siblings under Root: the gift box sits inside a MapPopups object and the button beside
    // it, which gives the paths used below.
    const char* kGift =
        R"({"name": "MapPopups", "children": [{"include": "shared/map_gift_box.json", "name": "GiftBox"}]},
                          {"include": "shared/video_gift_button.json"})";
    struct Case {
        int memory;
        GameConstan::BuildType build;
        bool shown;
    };
    // Each of the first three cases breaks one condition, the memory limit or the build. The case
    // that shows the button must stay last, because the steps after the loop go on in its world.
    const Case cases[] = {{3072, GameConstan::BuildType::Windows, false},
                          {3073, GameConstan::BuildType::Amazon, false},
                          {3073, GameConstan::BuildType::Mac, false},
                          {3073, GameConstan::BuildType::Windows, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memory);
        // Restarts the fixture inside one test. SetUp resets the globals, so the build type has to
        // be set after it, and both settings before the layout is loaded and started.
        TearDown();
        SetUp();
        device.memory = c.memory;
        GameConstan::buildType = c.build;
        load(kGift);
        world->frames(1);
        EXPECT_EQ(shown("Root/VideoGift"), c.shown);
        // No controller is created in this test, so the initialize call comes from the button's
        // own start-up. The recorder is shared by all passes, which works because only the last
        // one expects a call.
        EXPECT_EQ(adverts.count("initialize"), c.shown ? 1 : 0);
    }
    world->advance(4.1);
    EXPECT_EQ(adverts.count("load"), 1) << "the placement is loaded 4 s after the start";
    press("Root/VideoGift");
    EXPECT_EQ(adverts.count("show"), 1);
    ASSERT_TRUE(adverts.complete(AdvertCompletion::Skipped));
    world->frames(1);
    EXPECT_FALSE(shown("Root/VideoGift"));
    EXPECT_TRUE(shown("Root/MapPopups/GiftBox"));
    EXPECT_EQ(part<game::myRewardsGems>("Root/MapPopups/GiftBox").forceGemValue, 1);
}

TEST_F(AdsTest, TheInterstitialHookAsksTheControllerOnlyWhereVideosExist) {
    for (auto build : {GameConstan::BuildType::Windows, GameConstan::BuildType::Amazon}) {
        TearDown();
        SetUp();
        GameConstan::buildType = build;
        // Created before the layout is loaded, it survives the load because its object is kept
        // across scenes.
        controller();
        // The hook starts hidden, so its component does not act until setActive below, when the
        // build type and controller are in place.
        load(R"({"name": "Hook", "shown": false, "components": [{"type": "showadss"}]})");
        find("Root/Hook").setActive(true);
        world->frames(1);
        EXPECT_EQ(part<game::showadss>("Root/Hook").describe(),
                  build == GameConstan::BuildType::Windows ? "asked" : "waiting");
    }
}

}  // namespace
}  // namespace ads_test
