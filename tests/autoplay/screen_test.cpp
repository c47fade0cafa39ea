// What the player's eyes read off a running level, against what the taps that changed it did: pans from
// free to raw to cooked, plates from none to a dish, the drink cup, and the waiting customers' orders.
#include "autoplay/screen.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/map/tutorial_flags.h"
#include "headless/driver.h"

namespace {

using autoplay::PanStage;

struct Level : ::testing::Test {
    tools::Driver driver;
    std::optional<autoplay::Eyes> eyes;

    void open(int level) {
        driver.app().boot();
        ASSERT_EQ(say("seed 1").rfind("ok", 0), 0u);
        game::markLessonsDone();  // the player's eyes read a kitchen without lesson slides
        ASSERT_EQ(say("play " + std::to_string(level)).rfind("ok", 0), 0u);
        // A returning player's level opens under the goal popup, which takes the taps until it has gone.
        say("wait 5");
        eyes = autoplay::Eyes::open(driver.app().world());
        ASSERT_TRUE(eyes);
    }
    std::string say(const std::string& command) {
        std::ostringstream out;
        driver.run(command, out);
        return out.str();
    }
    void tap(const std::string& path) { ASSERT_EQ(say("tap " + path).rfind("ok", 0), 0u) << path; }
    autoplay::Screen look() { return eyes->look(); }
};

const autoplay::PanView& pan(const autoplay::Screen& s, int row) {
    for (const auto& p : s.pans)
        if (p.row == row) return p;
    throw std::runtime_error("no pan on that line");
}
const autoplay::PlateView& plate(const autoplay::Screen& s, int row) {
    for (const auto& p : s.plates)
        if (p.row == row && p.slot == 0) return p;
    throw std::runtime_error("no plate on that line");
}

TEST_F(Level, BurritoKitchenFromPanToPlate) {
    open(16);
    auto s = look();
    EXPECT_EQ(s.phase, autoplay::Phase::Playing);
    EXPECT_EQ(pan(s, 0).stage, PanStage::Free);
    EXPECT_EQ(plate(s, 0).state, autoplay::Recipes::kNoPlate);
    tap("Restaurant2/Kitchen/Dish2");
    tap("Restaurant2/Kitchen/Burrito");
    s = look();
    EXPECT_EQ(plate(s, 0).state, autoplay::Recipes::kEmptyPlate);
    EXPECT_EQ(pan(s, 0).stage, PanStage::Raw);
    EXPECT_NEAR(pan(s, 0).secondsLeft, 7, 0.1);
    say("wait 7.5");
    s = look();
    EXPECT_EQ(pan(s, 0).stage, PanStage::Cooked);
    EXPECT_NEAR(pan(s, 0).secondsLeft, 4.5, 0.1) << "the burn window runs";
    ASSERT_FALSE(s.cups.empty());
    EXPECT_EQ(s.cups.front().dish, 12) << "the drink filled meanwhile";
    tap("Restaurant2/Kitchen/PanBurrito0");
    s = look();
    EXPECT_EQ(pan(s, 0).stage, PanStage::Free);
    EXPECT_EQ(plate(s, 0).dish, 1);
    EXPECT_EQ(plate(s, 0).state, *eyes->recipes().stateOf(1));
    say("wait 6");
    EXPECT_EQ(pan(look(), 0).stage, PanStage::Free);
    say("wait 20");
    s = look();
    ASSERT_FALSE(s.customers.empty());
    EXPECT_GT(s.customers.front().patience, 0.0f);
    EXPECT_LE(s.customers.front().patience, 1.0f);
}

TEST_F(Level, BurgerKitchenBurnsWhatIsLeftOnThePan) {
    open(2);
    tap("Restaurant1/Kitchen/Meat");
    say("wait 5.5");
    auto s = look();
    EXPECT_EQ(pan(s, 0).stage, PanStage::Cooked);
    EXPECT_EQ(s.shownKinds & (1u << 5), 1u << 5) << "the patties station shows";
    say("wait 10");
    EXPECT_EQ(pan(look(), 0).stage, PanStage::Burnt);
    say("wait 10");
    s = look();
    ASSERT_FALSE(s.customers.empty());
    const auto& first = s.customers.front();
    EXPECT_NE(first.dishes[0] + first.dishes[1] + first.dishes[2], 0) << "a waiting customer orders";
}

}  // namespace
