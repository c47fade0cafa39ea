// The outreach parts of a real level's win screen: the review prompt 5 s after the win, the cross
// promotion that pays the win's rewards again only while the win screen shows, and the rate popup that
// leaves the won level.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/world.h"
#include "game/map/level_start.h"
#include "game/services/promo.h"
#include "game/services/review_prompt.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "headless/driver.h"

namespace {

using game::GameConstan;
using game::GameSetting;

// Runs the real level through the driver's text commands and reaches into the same world directly
// where no command is used. Links are recorded, so the tests can count them.
class WinScreenOutreach : public ::testing::Test {
  protected:
    void SetUp() override {
        // A player who has reached level 7.
        for (const char* c : {"seed 1", "store memory", "set Levels int 7", "boot", "wait 0.5"}) say(c);
        // The result may be empty, so it is checked before it is dereferenced on the load.
        const auto scene = game::prepareLevel(game::Mode::Main, 7);
        ASSERT_TRUE(scene);
        ASSERT_TRUE(world().loadSceneNow(*scene));
        say("frames 2");
        // The coins are static and would carry over from an earlier test. The fixed 100 is also
        // the amount the cross promotion has to pay again.
        GameSetting::Current_Coins = 100;
    }
    std::string say(const std::string& command) {
        std::ostringstream out;
        driver.run(command, out);
        return out.str();
    }
    engine::World& world() { return driver.app().world(); }
    // Returns the first object with this name that the visit meets, hidden ones included, since
    // WinScreen is fetched here before it is activated. Throwing makes a missing object fail the
    // test instead of leading to a null dereference.
    engine::Object& object(const std::string& name) {
        engine::Object* found = nullptr;
        world().visit([&](engine::Object& o, int) {
            if (!found && o.name() == name) found = &o;
            return !found;
        });
        if (!found) throw std::runtime_error("no " + name);
        return *found;
    }
    platform::RecordingLinks& links() {
        return dynamic_cast<platform::RecordingLinks&>(driver.app().links());
    }
    // Shows the win screen without playing the level, then waits so that its own payment is over
    // before the coins are read.
    void win() {
        object("WinScreen").setActive(true);
        say("wait 1.5");
    }

    tools::Driver driver;
};

TEST_F(WinScreenOutreach, CrossPromotionPaysTheWinAgainOnlyWhileTheWinScreenShows) {
    auto& promo = *object("CrossPromo").get<game::MyCrossPromote>();
    const int before = GameConstan::GetCoin();
    promo.ClickOnLink();  // the level runs, its win screen is not up
    EXPECT_EQ(GameConstan::GetCoin(), before);
    EXPECT_EQ(links().opened.size(), 1u);

    win();
    const int atWin = GameConstan::GetCoin();
    object("CrossPromo").setActive(true);
    say("frames 1");
    // rfind with position 0 matches only at the start, so this asks whether the reply begins with
    // "ok".
    EXPECT_EQ(say("tap Get").rfind("ok", 0), 0u);
    // Measured from atWin, so the first payment is left out. The check is a minimum because other
    // rewards of the win may be paid along with the coins.
    EXPECT_GE(GameConstan::GetCoin() - atWin, 100) << "the level's coins once more";
    EXPECT_EQ(links().opened.size(), 2u);
    EXPECT_EQ(say("expect hidden CrossPromo").rfind("ok", 0), 0u);
}

TEST_F(WinScreenOutreach, ReviewAsksFiveSecondsAfterTheWinOnGooglePlay) {
    GameConstan::buildType = GameConstan::BuildType::GooglePlay;
    // win() is not used here, because its 1.5 seconds would count towards the five. The checks
    // fall at 4.8 and 5.2 seconds.
    object("WinScreen").setActive(true);
    say("wait 4.8");
    EXPECT_FALSE(object("Review").findChild("Popup")->activeInHierarchy());
    say("wait 0.4");
    EXPECT_TRUE(object("Review").findChild("Popup")->activeInHierarchy());
    EXPECT_EQ(say("tap Star5").rfind("ok", 0), 0u);
    EXPECT_EQ(links().opened.size(), 1u);
    EXPECT_EQ(say("expect get ReviewSent 1").rfind("ok", 0), 0u);
}

TEST_F(WinScreenOutreach, RatePopupOnTheWinScreenLeavesForTheMap) {
    win();
    // The popup is built in code as a child of the win screen and carries only the RatingManager.
    // It has no button to tap, so SendRate is called directly.
    engine::Object& popup = world().instantiate("RatePopup", &object("WinScreen"),
                                                [](engine::Object& o) { o.add<game::RatingManager>(); });
    popup.get<game::RatingManager>()->SendRate();
    say("wait 1");
    EXPECT_EQ(say("expect scene 2"), "ok scene 2\n");
}

}  // namespace
