// The level layouts of restaurants 2 to 6 read through the burrito kitchen factories: each builds its own
// restaurant's classes, every kitchen reference resolves, and clocks, tiles and drops find their slots.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/burrito_layout.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/ingredient_highlight.h"
#include "game/kitchen/kitchen_layout.h"
#include "game/kitchen/topping_drops.h"
#include "game/layout/layout_build.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/time_cooking_r2_6.h"

namespace {

using namespace game::burrito;

// Builds each restaurant's level layout into a world of its own and checks how the kitchen objects
// are wired. build() fills one Built with the scene objects, the build statistics and the
// unexpected log lines. The test then reaches the objects through at(), which throws on a missing
// path, so a wrong name ends the test with that path instead of a null dereference.
struct Built {
    engine::World world;
    game::layout::BuildStats stats;
    std::vector<std::string> complaints;
    engine::Object& at(const std::string& root, const std::string& path) {
        engine::Object* o = world.find(root + "/Kitchen/" + path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
};

// The log capture is opened before the layout is built so that warnings raised during the build
// are collected. Complaints are appended and not cleared, so each restaurant needs a new Built.
void build(Built& b, int r) {
    game::layout::ComponentRegistry registry;
    game::layout::registerEngineComponents(registry);
    game::registerKitchenComponents(registry);
    game::registerBurritoKitchenComponents(registry);
    engine::log::Capture capture;
    b.stats = game::layout::buildLayoutFile(game::layout::LayoutLoader(),
                                            "restaurant" + std::to_string(r) + ".json", b.world.sceneRoot(),
                                            registry);
    for (const auto& line : capture.lines())
        // Components of other areas may not be registered here; anything else is a fault of this layout.
        if (line.level >= engine::log::Level::Warn &&
            line.text.find("no component type") == std::string::npos)
            b.complaints.push_back(line.text);
}

TEST(BurritoLayoutTest, EveryRestaurantBuildsItsOwnKitchen) {
    const char* stationNames[] = {"DragButton1", "DragButton3", "DragButton4", "DragButton5", "DragButton6"};
    const char* tileNames[] = {"DragOderFood1", "DragOderFood3", "DragOderFood4", "DragOderFood5",
                               "DragOderFood6"};
    const char* clockNames[] = {"TimeCooking1", "TimeCooking3", "TimeCooking4", "TimeCooking5",
                                "TimeCooking6"};
    for (int r = 2; r <= 6; ++r) {
        Built b;
        build(b, r);
        const std::string root = "Restaurant" + std::to_string(r);
        // The lookups below need the built objects, so a failed build ends the whole test here and
        // later restaurants are not tried.
        ASSERT_NE(b.stats.root, nullptr) << r;
        EXPECT_EQ(b.stats.failed, 0) << r;
        // The message is evaluated only when the check fails, so front() is reached only with at
        // least one complaint in the list.
        EXPECT_TRUE(b.complaints.empty()) << r << ": " << b.complaints.front();
        // The name tables have no entry ending in 2: restaurant 2 takes index 0 and the names
        // ending in 1, while restaurant 3 gives 3 - 2 = 1 and DragButton3, up to restaurant 6 at
        // index 4.
        const auto i = static_cast<std::size_t>(r == 2 ? 0 : r - 2);
        for (int p = 0; p < 3; ++p) {
            const std::string n = std::to_string(p);
            auto& round = *b.at(root, "PanBurrito" + n).get<BurritoStation>();
            EXPECT_STREQ(round.typeName(), stationNames[i]);
            EXPECT_EQ(round.FoodID, Function::PanBurrito);
            // The two pan rows keep their slot in different fields: PanBurrito objects in
            // PanMeatID, PanMeat objects in PanSucsageID. The plates below split the same two
            // fields by row.
            EXPECT_EQ(round.PanMeatID, p);
            auto& clock = *b.at(root, "PanBurrito" + n + "/Clock").get<BurritoClock>();
            EXPECT_STREQ(clock.typeName(), clockNames[i]);
            EXPECT_EQ(clock.idClock, p);
            EXPECT_EQ(clock.object().getInParent<BurritoStation>(), &round);
            // Comparing addresses proves that the picture is this pan's own child; a reference to
            // another pan's Burrito would also resolve, but fails here.
            EXPECT_EQ(clock.img.get(), &b.at(root, "PanBurrito" + n + "/Burrito"));
            auto& square = *b.at(root, "PanMeat" + n).get<BurritoStation>();
            EXPECT_EQ(square.PanSucsageID, p);
            EXPECT_EQ(b.at(root, "PanMeat" + n + "/Clock").get<BurritoClock>()->_foodOption,
                      BurritoClock::FoodOption::Meat);
            EXPECT_EQ(b.at(root, "Fried" + n).get<game::Fried>()->index, p);
        }
        // Plates: the drop names and the tiles name the same slots.
        for (const char* plate : {"btnDish1", "btnDish3", "btnDish5", "btnDish2", "btnDish4", "btnDish6"}) {
            engine::Object& o = b.at(root, plate);
            auto* tile = o.get<BurritoTile>();
            ASSERT_NE(tile, nullptr) << plate;
            EXPECT_STREQ(tile->typeName(), tileNames[i]);
            ASSERT_NE(o.get<ToppingDrop>(), nullptr);
            // The row found from the drop name decides which tile field must hold the slot and
            // which picture field must point to the plate's own Dish child.
            const auto slot = dropPlate(plate);
            ASSERT_TRUE(slot);
            if (slot->row == Row::Burrito) {
                EXPECT_EQ(tile->PanMeatID, slot->slot) << plate;
                EXPECT_EQ(tile->burger.get(), &b.at(root, std::string(plate) + "/Dish"));
            } else {
                EXPECT_EQ(tile->PanSucsageID, slot->slot) << plate;
                EXPECT_EQ(tile->hotdog.get(), &b.at(root, std::string(plate) + "/Dish"));
            }
        }
        auto& cup = *b.at(root, "Coke/Soda/Cup0").get<BurritoTile>();
        EXPECT_EQ(cup._listFoodOrder, BurritoTile::ListFood::Coke);
        EXPECT_EQ(cup.clock.get(), &b.at(root, "Coke/Soda/Cup0/Clock"));
        EXPECT_EQ(b.at(root, "Taco").get<IngredientHighlight>()->meat.get(), &b.at(root, "Meat"));
        EXPECT_EQ(b.at(root, "Yogurt").get<BurritoStation>()->FoodID, Function::Yogurt);
    }
}

}  // namespace
