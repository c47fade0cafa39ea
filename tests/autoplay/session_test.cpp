// Whole levels played by the automated player: through the driver's autoplay command in every kitchen,
// at a person's pace, under the station set-up it was asked for.
#include "autoplay/session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

#include "game/app.h"
#include "game/kitchens/level_bands.h"
#include "game/map/level_start.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_setting.h"
#include "headless/driver.h"

namespace {

std::string say(tools::Driver& driver, const std::string& command) {
    std::ostringstream out;
    driver.run(command, out);
    return out.str();
}

// One driver plays levels of both kitchens one after another, each to its win screen and off it.
TEST(Autoplay, WinsLevelsOfBothKitchensOneAfterAnother) {
    tools::Driver driver;
    driver.app().boot();
    say(driver, "seed 3");
    // Restaurant 1, the burrito kitchens, the later kitchen with its pizzas and two events (the endless
    // run draws some of its dishes empty: it is not won by sight).
    for (const char* command :
         {"autoplay 1", "autoplay 12 full", "autoplay 16", "autoplay 151 full", "autoplay 191",
          "autoplay 470 full", "autoplay 1 full christmas", "autoplay 2 full spring"}) {
        const std::string answer = say(driver, command);
        EXPECT_EQ(answer.rfind("ok won stars 3 coins ", 0), 0u) << command << ": " << answer;
        EXPECT_NE(answer.find(" seconds "), std::string::npos) << answer;
    }
    for (const char* wrong : {"autoplay 16 most", "autoplay 31 base easter", "autoplay 3 base carnival"})
        EXPECT_EQ(say(driver, wrong).rfind("error: autoplay needs a level from 1 to 1550", 0), 0u) << wrong;
}

TEST(Autoplay, PressesAtMostThreeTimesASecondOnLooksAQuarterSecondOld) {
    game::App app(platform::makeMemoryStore());
    app.world().random().seed(2);
    app.boot();
    ASSERT_TRUE(autoplay::applyStations(app.store(), 4, autoplay::Stations::Base));
    std::vector<double> at;
    const autoplay::Outcome o = autoplay::playLevel(
        app.world(), {game::Mode::Main, 90}, [&](const autoplay::Press& press, double now) {
            EXPECT_GE(now - press.seenAt, 0.25 - 1e-6) << press.why;
            at.push_back(now);
        });
    EXPECT_TRUE(o.ended && o.won);
    ASSERT_GT(at.size(), 50u);
    EXPECT_EQ(static_cast<int>(at.size()), o.presses);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 1.0 / 3.0 - 1e-6) << i;
    EXPECT_LE(o.seconds, o.limit);
}

TEST(Autoplay, StationSetUpsAreWhatTheLevelStartReads) {
    struct Case {
        int level;
        autoplay::Stations stations;
        int pans, stationLevel;
        float panSeconds;
    };
    for (const Case c :
         {Case{3, autoplay::Stations::Base, 1, 1, 5}, Case{3, autoplay::Stations::Full, 3, 3, 3},
          Case{50, autoplay::Stations::Base, 1, 1, 7}, Case{50, autoplay::Stations::Full, 3, 3, 5}}) {
        game::App app(platform::makeMemoryStore());
        ASSERT_TRUE(autoplay::applyStations(app.store(), c.level <= 15 ? 1 : 3, c.stations));
        ASSERT_TRUE(game::prepareLevel(game::Mode::Main, c.level));
        using S = game::GameSetting;
        EXPECT_EQ(S::Round_Pan_Num, c.pans) << c.level;
        EXPECT_EQ(S::Dish_Hotdog_Num, c.pans) << c.level;
        if (c.level <= 15) {
            EXPECT_EQ(S::MeatUp, c.stationLevel);
            EXPECT_EQ(S::CokeUp, c.stationLevel);
            EXPECT_FLOAT_EQ(S::TimeMeat, c.panSeconds);
        } else {
            const auto& k = S::kitchen(3);
            EXPECT_EQ(k.Cheese2Up, c.stationLevel);
            EXPECT_EQ(k.MachineNachoUp, c.stationLevel);
            EXPECT_EQ(k.TimeBurrito, static_cast<int>(c.panSeconds));
        }
    }
}

}  // namespace

// A new player's lessons, met as they come: the player answers each slide that holds what it asks for
// (its button, the burger or cup it shows) and plays the kitchen for the rest, and wins each level with
// the lesson done.
TEST(Autoplay, FollowsTheLessonsOfANewPlayerAndWins) {
    const struct {
        int level;
        const char* key;
    } lessons[] = {{1, "TutorialDay1"}, {2, "TutorialDay2"}, {4, "TutorialTimer"}, {191, "TutorialRes7Day1"}};
    for (const auto& l : lessons) {
        SCOPED_TRACE(l.level);
        game::resetTutorialFlags();
        game::App app(platform::makeMemoryStore());
        app.world().random().seed(1);
        app.boot();
        app.store().setInt("TutorialMap1", 1);
        app.store().setInt("TutorialMap2", 1);
        if (l.level > 1) app.store().setInt("TutorialDay1", 1);
        if (l.level > 2) app.store().setInt("TutorialDay2", 1);
        app.store().setInt("Levels", l.level);
        ASSERT_TRUE(
            autoplay::applyStations(app.store(), game::restaurantOfLevel(l.level), autoplay::Stations::Base));
        int slidePresses = 0;
        const autoplay::Outcome o = autoplay::playLevel(
            app.world(), {game::Mode::Main, l.level},
            [&](const autoplay::Press& p, double) {
                slidePresses += std::string_view(p.why) == "the lesson slide asks for it";
            },
            true);
        EXPECT_TRUE(o.ended && o.won) << "ended " << o.ended << " after " << o.seconds << " s";
        EXPECT_GT(slidePresses, 0);
        EXPECT_EQ(app.store().getInt(l.key), 1);
    }
}
