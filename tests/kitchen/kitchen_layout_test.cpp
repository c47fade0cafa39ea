// Restaurant 1's level layout read through the kitchen factories: every station, tile and clock gets the
// scene values the layout names, and nothing of the kitchen is left unbuilt.
#include "game/kitchen/kitchen_layout.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/food_manage.h"
#include "game/layout/layout_build.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/time_cooking.h"

namespace {

using game::DragButton;
using Kind = DragButton::Function;

// Builds restaurant1.json with the engine and kitchen factories into a bare World, without running
// a level, and compares the resulting components with the values the kitchen code relies on.
// SetUp() does the building once per test and gathers log complaints about the kitchen. at() and
// part() then look up objects and components by their path below Restaurant1/Kitchen, and the
// tests check references by comparing addresses.
class KitchenLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        game::layout::ComponentRegistry registry;
        game::layout::registerEngineComponents(registry);
        game::registerKitchenComponents(registry);
        // The capture has to exist before the build, since unresolved references show up as log
        // lines and not as return values.
        engine::log::Capture quiet;
        stats = game::layout::buildLayoutFile(game::layout::LayoutLoader(), "restaurant1.json",
                                              world.sceneRoot(), registry);
        // A line counts when it is a warning or worse, mentions Kitchen and is not about an
        // unregistered component type.
        for (const auto& line : quiet.lines())
            // Components of other areas are not registered here; anything else about the kitchen is a fault.
            if (line.level >= engine::log::Level::Warn && line.text.find("Kitchen") != std::string::npos &&
                line.text.find("no component type") == std::string::npos)
                kitchenComplaints.push_back(line.text);
    }
    engine::Object& at(const std::string& path) const {
        engine::Object* o = world.find("Restaurant1/Kitchen/" + path);
        // Throwing with the path makes a renamed object fail the test by name, where a null
        // reference would crash it.
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    template <class T>
    T& part(const std::string& path) const {
        // The type must match the component on exactly this object; children are not searched by
        // this call.
        T* t = at(path).get<T>();
        if (!t) throw std::runtime_error("no component on " + path);
        return *t;
    }

    // Owns the objects that the references returned by at() and part() point to, so those are good
    // for the length of one test.
    engine::World world;
    game::layout::BuildStats stats;
    std::vector<std::string> kitchenComplaints;
};

TEST_F(KitchenLayout, EveryKitchenReferenceResolvesAndNoFactoryFails) {
    ASSERT_NE(stats.root, nullptr);
    EXPECT_EQ(stats.failed, 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(kitchenComplaints.empty()) << kitchenComplaints.front();
}

TEST_F(KitchenLayout, StationsCarryTheirKinds) {
    // Names and kinds are paired by hand because the kind, not the object's name, decides what a
    // tap does.
    const std::pair<const char*, Kind> stations[] = {
        {"Bun1", Kind::Bun1},       {"Bun2", Kind::Bun2},       {"Meat", Kind::Meat},
        {"Sausage", Kind::Sausage}, {"Tomato", Kind::Tomato},   {"Lettuce", Kind::Lettuce},
        {"Cheese", Kind::Cheese},   {"Ketchup", Kind::Ketchup}, {"Potato", Kind::Potato},
        {"Machine", Kind::Machine}, {"Coke", Kind::Coke},
    };
    for (const auto& [name, kind] : stations) EXPECT_EQ(part<DragButton>(name).FoodID, kind) << name;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        auto& round = part<DragButton>("PanMeat" + n);
        EXPECT_EQ(round.FoodID, Kind::PanMeat);
        // The pan number has to match the object's own number, or a tap would serve or clear
        // another pan's slot.
        EXPECT_EQ(round.PanMeatID, i);
        // Comparing addresses proves that the reference leads to the patty under this very pan; a
        // patty of another pan looks the same but would fail.
        EXPECT_EQ(round.meat.get(), &at("PanMeat" + n + "/Patty"));
        auto& square = part<DragButton>("PanSausage" + n);
        // Square pans keep their number in a separate field from the round ones.
        EXPECT_EQ(square.PanSucsageID, i);
        EXPECT_EQ(square.sausage.get(), &at("PanSausage" + n + "/Sausage"));
        // Each pan clock finds its own pan station above it.
        EXPECT_EQ(part<game::TimeCooking>("PanMeat" + n + "/Clock").ClickButton(), &round);
        EXPECT_EQ(part<game::TimeCooking>("PanSausage" + n + "/Clock")._foodOption,
                  game::TimeCooking::FoodOption::Sucsage);
    }
}

TEST_F(KitchenLayout, TilesAndClocksKnowTheirSlotsPicturesAndSounds) {
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        auto& burger = part<game::DragOderFood>("ListDish_Bugger" + n);
        EXPECT_EQ(burger._listFoodOrder, game::DragOderFood::ListFood::BurgerOrder);
        // The tile's slot uses the same field as a round pan's number, and a hot dog tile uses the
        // square pan's.
        EXPECT_EQ(burger.PanMeatID, i);
        EXPECT_EQ(burger.burger.get(), &at("ListDish_Bugger" + n + "/Burger"));
        auto& hotdog = part<game::DragOderFood>("ListDish_Hotdog" + n);
        EXPECT_EQ(hotdog.PanSucsageID, i);
        EXPECT_EQ(hotdog.hotdog.get(), &at("ListDish_Hotdog" + n + "/Hotdog"));
        auto& basket = at("Fried" + n);
        // A basket carries two components: Fried with the slot number and DragOderFood with the
        // kind of order it serves.
        EXPECT_EQ(basket.get<game::Fried>()->index, i);
        EXPECT_EQ(basket.get<game::DragOderFood>()->_listFoodOrder, game::DragOderFood::ListFood::Fried);
    }
    auto& cup = part<game::DragOderFood>("Coke/Soda/Cup0");
    // These stop the test before the clock is followed on the next lines.
    ASSERT_TRUE(cup.glass);
    ASSERT_TRUE(cup.clock);
    auto& drink = *cup.clock->get<game::TimeCooking>();
    EXPECT_EQ(drink._foodOption, game::TimeCooking::FoodOption::Coke);
    EXPECT_TRUE(drink.audio) << "a clock without a source in the layout gets one";
    auto& patty = part<game::TimeCooking>("PanMeat0/Clock");
    EXPECT_TRUE(patty.imgClockFull);
    // The clock's img is the patty it cooks, which must be the same object the pan refers to as
    // its meat.
    EXPECT_EQ(patty.img.get(), &at("PanMeat0/Patty"));
    EXPECT_FALSE(patty.sound_cooking.empty());
    EXPECT_TRUE(world.findObjectOfType<game::FoodManage>(true));
}

}  // namespace
