// Order banners draw each dish in the looks of the level's own kitchen: its plates' layers for the main
// dishes (cheese and chilli on the slots that kitchen puts them on), its served glass and side.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/image.h"
#include "engine/world.h"
#include "game/customers/generators.h"
#include "game/customers/order_banner.h"
#include "game/customers/order_patterns.h"
#include "game/customers/separation.h"
#include "game/level/game_manage.h"
#include "headless/driver.h"

namespace {

using game::DishKind;

// Only a layer's own active flag counts, so a hidden parent does not change the result. The set
// drops order and repeats: two layers with the same sprite count once. A shown layer must carry an
// Image, as its sprite is read without a check.
std::set<std::string> shownPictures(const game::Separation& dish) {
    std::set<std::string> out;
    for (int i = 0; i < game::kLayerCount; ++i) {
        const engine::Object* layer = dish.layerObject(static_cast<game::Layer>(i)).get();
        if (layer && layer->activeSelf()) out.insert(layer->get<engine::Image>()->sprite);
    }
    return out;
}

TEST(DishLooks, BannersDrawEachDishAsTheLevelsOwnKitchenShowsIt) {
    using S = std::set<std::string>;
    const S burrito{"Food/Burrito/Plate1", "Food/Burrito/Wrap1"};
    // Takes the base by value, so the shared burrito set stays as it is for the next case: with
    // cheese added it yields Plate1, Wrap1 and Cheese1.
    const auto with = [](S base, std::initializer_list<const char*> more) {
        base.insert(more.begin(), more.end());
        return base;
    };
    // One code can stand for different pictures by kitchen: Main1 code 2 shows Cheese1 at level 41
    // but Chilli1 at level 111, and code 3 shows Chilli1 at level 41 but Cheese1 at level 151.
    const struct {
        int level;
        DishKind kind;
        int code;
        S pictures;
    } cases[] = {
        {1,
         DishKind::Main1,
         4,
         {"Food/Burger/Bun1", "Food/Burger/Patty1", "Food/Burger/Tomato1", "Food/Burger/Cheese1"}},
        {1, DishKind::Main2, 7, {"Food/HotDog/Bun1", "Food/HotDog/Sausage1", "Food/HotDog/Ketchup1"}},
        {1, DishKind::Drink, 8, {"Food/Drink/Full1"}},
        // Restaurants 3 and 4 put cheese on the first sauce slot, 5 and 6 chilli.
        {41, DishKind::Main1, 2, with(burrito, {"Food/Burrito/Cheese1"})},
        {41, DishKind::Main1, 3, with(burrito, {"Food/Burrito/Chilli1"})},
        {71, DishKind::Main1, 16,
         with(burrito, {"Food/Burrito/Cheese1", "Food/Burrito/Chilli1", "Food/Burrito/Yogurt1",
                        "Food/Burrito/Salad1"})},
        {111, DishKind::Main1, 2, with(burrito, {"Food/Burrito/Chilli1"})},
        {151, DishKind::Main1, 3, with(burrito, {"Food/Burrito/Cheese1"})},
        {71, DishKind::Main2, 32, {"Food/Taco/Shell1", "Food/Taco/Meat1", "Food/Taco/Guacamole1"}},
        {151,
         DishKind::Main2,
         34,
         {"Food/Taco/Shell1", "Food/Taco/Meat1", "Food/Taco/Salsa1", "Food/Taco/Guacamole1"}},
        {111, DishKind::Drink, 62, {"Food/Drink/Full1"}},
        {41, DishKind::Side, 63, {"Food/Nacho/Portion1"}},
    };
    for (const auto& c : cases) {
        // Each case has its own driver, which ends with the loop body, so the controller has to be
        // fetched again after the play command.
        tools::Driver driver;
        std::ostringstream out;
        driver.run("play " + std::to_string(c.level), out);
        ASSERT_EQ(out.str().rfind("ok", 0), 0u) << out.str();
        const game::GameManage* gm = game::GameManage::instance.get();
        ASSERT_NE(gm, nullptr);
        engine::World& world = driver.app().world();
        engine::Object* banner = world.pool().spawn("Banner1", &world.sceneRoot());
        ASSERT_NE(banner, nullptr);
        std::array<int, game::kOrderSlots> ids{};
        game::BannerSink sink(ids, banner, gm);
        // The restaurant comes from the running controller rather than from the table, so the step
        // from level to restaurant is tested as well.
        const auto picture = game::dishPicture(gm->Restaurant_NR, c.kind, c.code);
        ASSERT_TRUE(picture);
        sink.drawDish(0, *picture);
        // Reads back what the icon shows, not the picture handed to the sink, so a mistake in
        // drawing the layers fails too.
        const auto& icon = banner->get<game::MenuOrder>()->listFood[0]->object();
        EXPECT_EQ(shownPictures(*icon.get<game::Separation>()), c.pictures)
            << "level " << c.level << " code " << c.code;
    }
}

}  // namespace
