// What the player's eyes read off the shipped level scenes, against what the taps that changed them did:
// pans from free to raw to cooked by their pictures and dials, plates from none to a dish by their
// layers, the drink cup, the customers' banners, and a dish drawn empty, which is neither seen nor served.
#include "autoplay/screen.h"

#include <gtest/gtest.h>

#include <sstream>

#include "autoplay/player.h"
#include "game/customers/order_banner.h"
#include "game/customers/separation.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/map/tutorial_flags.h"
#include "game/state/level_bands.h"
#include "headless/driver.h"

namespace {

using autoplay::PanStage;
using autoplay::Recipes;

// Each test gives the game text commands through the driver and checks what the Eyes read back
// from the same world. open() has to run first: eyes is empty until then, and look() and the
// recipe checks dereference it without testing it.
struct Level : ::testing::Test {
    tools::Driver driver;
    std::optional<autoplay::Eyes> eyes;

    // The order matters: the seed fixes the random draws and the stations are set before play
    // starts the level that uses them, and the eyes open last, on the scene that play has brought
    // up.
    void open(int level, const char* stations = "base") {
        driver.app().boot();
        ASSERT_EQ(say("seed 1").rfind("ok", 0), 0u);
        game::markLessonsDone();  // the player's eyes read a kitchen without lesson slides
        ASSERT_EQ(say("stations " + std::to_string(level) + " " + stations).rfind("ok", 0), 0u);
        ASSERT_EQ(say("play " + std::to_string(level)).rfind("ok", 0), 0u);
        // A returning player's level opens under the goal popup, which takes the taps until it has gone.
        say("wait 5");
        eyes = autoplay::Eyes::open(world());
        ASSERT_TRUE(eyes);
    }
    engine::World& world() { return driver.app().world(); }
    // Returns the driver's whole reply. A reply that starts with "ok" means success, which callers
    // test with rfind at position 0, so an "ok" further along does not count.
    std::string say(const std::string& command) {
        std::ostringstream out;
        driver.run(command, out);
        return out.str();
    }
    void tap(const std::string& path) { ASSERT_EQ(say("tap " + path).rfind("ok", 0), 0u) << path; }
    autoplay::Screen look() { return eyes->look(); }
    // Throws on a path that leads nowhere, so the reference is valid and a renamed scene object
    // fails the test by its path.
    engine::Object& find(const std::string& path) {
        engine::Object* o = world().sceneRoot().find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
};

// The reference points into the given screen. Calling it on a temporary, as in pan(look(),
// 0).stage, works only within that one expression; keep the screen in a variable to use the view
// longer.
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

// Every picture under an object drawn empty, as a kitchen whose dish pictures are missing draws it.
void drawEmpty(engine::Object& o) {
    // Only the sprite name goes; the object stays in place and active. An object without an image
    // is passed over, but its children are still visited.
    if (auto* image = o.get<engine::Image>()) image->sprite.clear();
    for (std::size_t i = 0; i < o.childCount(); ++i) drawEmpty(*o.child(i));
}

TEST_F(Level, BurritoKitchenFromPanToPlate) {
    open(16);
    auto s = look();
    EXPECT_EQ(s.phase, autoplay::Phase::Playing);
    EXPECT_EQ(pan(s, 0).stage, PanStage::Free);
    EXPECT_EQ(plate(s, 0).state, Recipes::kNoPlate);
    tap("Restaurant2/Kitchen/Dish2");
    tap("Restaurant2/Kitchen/Burrito");
    s = look();
    EXPECT_EQ(plate(s, 0).state, Recipes::kEmptyPlate);
    EXPECT_EQ(pan(s, 0).stage, PanStage::Raw);
    // The dial's pace shows over two looks: seven seconds to cook.
    say("wait 1");
    // This look is made for its effect on the eyes: it is the first of the two readings, and its
    // result is not needed.
    look();
    say("wait 1");
    // Two of the seven seconds have been waited, so 5 are left.
    EXPECT_NEAR(pan(look(), 0).secondsLeft, 5, 0.2);
    say("wait 5.5");
    s = look();
    EXPECT_EQ(pan(s, 0).stage, PanStage::Cooked);
    // The waits add up to 7.5 seconds, half a second past cooked; 4.5 left therefore means a burn
    // window of about 5 seconds.
    EXPECT_NEAR(pan(s, 0).secondsLeft, 4.5, 0.2) << "the burn window runs";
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
    // A patty takes 5 seconds with base stations, so this stops half a second after it is done.
    say("wait 5.5");
    auto s = look();
    EXPECT_EQ(pan(s, 0).stage, PanStage::Cooked);
    // shownKinds holds one bit for each kind; the mask leaves the other stations out of the check.
    EXPECT_EQ(s.shownKinds & (1u << 5), 1u << 5) << "the patties station shows";
    say("wait 10");
    EXPECT_EQ(pan(look(), 0).stage, PanStage::Burnt);
    say("wait 10");
    s = look();
    ASSERT_FALSE(s.customers.empty());
    const auto& first = s.customers.front();
    // An unused place in an order holds 0, so a sum other than 0 means at least one dish was read.
    EXPECT_NE(first.dishes[0] + first.dishes[1] + first.dishes[2], 0) << "a waiting customer orders";
}

TEST_F(Level, APizzaFromThePreOvenToItsPlate) {
    open(game::levelRestaurant(13));
    ASSERT_TRUE(eyes->recipes().bakes());
    auto s = look();
    ASSERT_EQ(s.ovens.size(), 3u);
    EXPECT_EQ(s.ovens[0].state, Recipes::kNoPlate);
    EXPECT_EQ(pan(s, 0).stage, PanStage::Free);
    tap("Restaurant13/Kitchen/Burrito");
    tap("Restaurant13/Kitchen/Yogurt");
    s = look();
    using F = game::burrito::Function;
    // The expected state comes from the recipes, not from a fixed number, and the pan and plate
    // checks below reuse it.
    const int sauced = *eyes->recipes().after(static_cast<int>(F::Yogurt), Recipes::kFirstDish);
    EXPECT_EQ(s.ovens[0].state, sauced);
    const int pizza = s.ovens[0].dish;
    EXPECT_EQ(eyes->recipes().stateOf(pizza), sauced);
    tap("Restaurant13/Kitchen/PreOven/Slot0");
    s = look();
    EXPECT_EQ(s.ovens[0].state, Recipes::kNoPlate);
    EXPECT_EQ(pan(s, 0).stage, PanStage::Raw);
    EXPECT_EQ(pan(s, 0).dish, pizza) << "the pan shows the dish it bakes";
    tap("Restaurant13/Kitchen/Dish2");
    // Polls in quarter seconds, so the test needs no exact baking time and stops soon after the
    // stage changes. Sixty steps cap it at 15 seconds, and a pizza still raw then fails the next
    // check instead of looping forever.
    for (int i = 0; i < 60 && pan(look(), 0).stage == PanStage::Raw; ++i) say("wait 0.25");
    EXPECT_EQ(pan(look(), 0).stage, PanStage::Cooked);
    EXPECT_EQ(plate(look(), 0).state, Recipes::kEmptyPlate);
    tap("Restaurant13/Kitchen/PanBurrito0");
    s = look();
    EXPECT_EQ(plate(s, 0).state, sauced);
    EXPECT_EQ(plate(s, 0).dish, pizza);
    EXPECT_EQ(pan(s, 0).stage, PanStage::Free);
}

TEST_F(Level, NoodlesWaitForTheirCheese) {
    open(game::levelRestaurant(38));
    tap("Restaurant38/Kitchen/Burrito");
    EXPECT_EQ(pan(look(), 0).stage, PanStage::Raw);
    for (int i = 0; i < 60 && pan(look(), 0).stage == PanStage::Raw; ++i) say("wait 0.25");
    EXPECT_EQ(pan(look(), 0).stage, PanStage::Topping) << "cooked once, no cheese on them";
    tap("Restaurant38/Kitchen/Cheese");
    // Raw stands for the second cooking as well as the first, so the stage alone does not tell
    // them apart.
    EXPECT_EQ(pan(look(), 0).stage, PanStage::Raw) << "the cheese cooks";
}

TEST_F(Level, APlateSetOutForItsBunWaitsForIt) {
    open(game::levelRestaurant(26));
    tap("Restaurant26/Kitchen/Dish2");
    const auto s = look();
    EXPECT_EQ(plate(s, 0).state, 100) << "a plate alone, no bun on it";
    EXPECT_FALSE(eyes->recipes().takesCooked(0, 100));
}

TEST_F(Level, ADishDrawnEmptyIsNeitherWantedNorServed) {
    open(2);
    tap("Restaurant1/Kitchen/Bun1");
    tap("Restaurant1/Kitchen/Meat");
    say("wait 5.5");
    tap("Restaurant1/Kitchen/PanMeat0");
    auto s = look();
    const int burger = plate(s, 0).dish;
    ASSERT_NE(burger, 0) << "the plate shows its burger";
    // Each call makes a new player, so no earlier decision carries over. The pointer is only
    // compared; it is null when the player presses nothing, which also passes the "not served"
    // check below.
    const auto press = [&](autoplay::Screen screen) {
        autoplay::Player player(eyes->recipes(), true);
        const auto p = player.decide(screen);
        return p ? p->target.get() : nullptr;
    };
    // One made-up customer replaces those read, so the decision does not depend on who has arrived
    // or what they ordered.
    s.customers = {{0, {burger, 0, 0}, 0.5f}};
    EXPECT_EQ(press(s), plate(s, 0).object.get()) << "a burger someone waits for goes out";

    drawEmpty(find("Restaurant1/Kitchen/ListDish_Bugger0/Burger"));
    s = look();
    EXPECT_EQ(plate(s, 0).dish, 0);
    EXPECT_FALSE(eyes->recipes().holdsDish(0, plate(s, 0).state));
    // The second look replaced the whole screen, so the customer has to be put in again.
    s.customers = {{0, {burger, 0, 0}, 0.5f}};
    EXPECT_NE(press(s), plate(s, 0).object.get()) << "a plate drawn empty is not served";

    // An order drawn empty on its banner is not an order the player sees.
    say("wait 15");
    // Without this check the last one would also pass in a kitchen where nobody had come yet.
    ASSERT_FALSE(look().customers.empty());
    for (game::MenuOrder* menu : world().findObjectsOfType<game::MenuOrder>(true))
        for (const auto& icon : menu->listFood)
            if (icon) drawEmpty(icon->object());
    EXPECT_TRUE(look().customers.empty());
}

TEST(Sight, AnObjectIsDrawnOnlyShownSizedOnScreenAndOverNoShade) {
    engine::World world;
    engine::Object& root = world.sceneRoot();
    engine::Object& box = root.createChild("Box");
    box.size = {100, 100};
    EXPECT_TRUE(autoplay::Sight(world).drawn(&box));
    // The box is 100 wide and the full shade below 1920, so at 2000 no part of it reaches the
    // window.
    box.localPosition = {2000, 0, 0};
    EXPECT_FALSE(autoplay::Sight(world).drawn(&box)) << "off the window";
    // Back in place first, so that the zero scale is the only reason left for not being drawn.
    box.localPosition = {};
    box.localScale = engine::Vec3{};
    EXPECT_FALSE(autoplay::Sight(world).drawn(&box)) << "of no size";
    box.localScale = engine::Vec3::one();
    engine::Object& shade = root.createChild("Popup");
    shade.size = {1920, 1080};
    shade.add<engine::Image>(autoplay::Sight::kShade);
    engine::Object& button = shade.createChild("Button");
    button.size = {50, 50};
    const autoplay::Sight sight(world);
    EXPECT_TRUE(sight.shaded());
    EXPECT_FALSE(sight.drawn(&box)) << "under the popup's shade";
    EXPECT_TRUE(sight.drawn(&button)) << "on the popup";
    // Hiding the popup takes its shade off the box, and takes the button along although the button
    // itself is still active.
    shade.setActive(false);
    EXPECT_TRUE(autoplay::Sight(world).drawn(&box));
    EXPECT_FALSE(autoplay::Sight(world).drawn(&button)) << "its parent hides";
}

}  // namespace
