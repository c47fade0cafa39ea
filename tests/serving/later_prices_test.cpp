// Dish prices of the later kitchen (the ingredients each dish holds, the rows' prices of codes no plate
// shows, the dishes the rows leave out) and the achievements a served dish advances.
#include "game/serving/later_prices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "game/customers/generators.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "support/fresh_game.h"
#include "support/recording_achievements.h"

namespace {

using game::GameSetting;
using game::kitchenRecord;
using game::KitchenSettings;

// Each ingredient its own bit, so a price names the ingredients that made it.
enum : int { B = 1, Ch = 2, Cl = 4, S = 8, Y = 16, T = 32, M = 64, G = 128, D = 256, N = 512 };

void priceEveryIngredient(int kitchen) {
    KitchenSettings& k = GameSetting::kitchen(kitchen);
    k.PriceBurrito = B;
    k.PriceCheese = Ch;
    k.PriceChilli = Cl;
    k.PriceSalad = S;
    k.PriceYogurt = Y;
    k.PriceTaco = T;
    k.PriceMeat2 = M;
    k.PriceGuacamole = G;
    k.PriceSoda2 = D;
    k.PriceNacho = N;
    k.PriceBurritoBuns = 1024;  // no later dish pays a bun of its own
}

using testing_support::RecordingAchievements;

class LaterPrices : public ::testing::Test {
  protected:
    void SetUp() override {
        store = testing_support::startFreshGame();
        game::state::setAchievements(&achievements);
    }
    void TearDown() override {
        game::state::setAchievements(nullptr);
        testing_support::endGame();
    }
    int price(int kitchen, int code) {
        const game::KitchenRecord& r = kitchenRecord(kitchen);
        priceEveryIngredient(kitchen);
        return game::laterDishPrice(r, r.dishBase.value_or(0) + code);
    }
    std::unique_ptr<platform::Store> store;
    RecordingAchievements achievements;
};

TEST_F(LaterPrices, DishesPayTheIngredientsTheyHold) {
    struct Case {
        int kitchen, code, parts;
    };
    const Case cases[]{
        {7, 1, B},
        {7, 2, B | Cl},  // the chilli takes the first sauce layer, the cheese the second
        {7, 3, B | Ch},
        {7, 6, B | Ch | Cl},
        {9, 9, B | Ch | Y},
        {22, 4, B | Y},
        {22, 5, B | S},
        {16, 15, B | Ch | S | Y},
        {game::kKitchenEaster, 16, B | Ch | Cl | S | Y},
        {game::kKitchenInfinity, 7, B | S},
        {11, 31, M},
        {26, 33, T | M},
        {19, 33, T | M},
        {19, 34, T | M | G},
        // Whole pictures: a plate from either station, the toppings; where a plate waits for its bun, the
        // yogurt station's bun under every burrito. A whole taco is the meat, then the taco station's part.
        {34, 1, B},
        {35, 2, B | Cl},
        {26, 1, B | Y},
        {18, 31, M},
        {18, 32, T | M},
        {40, 62, D},
        {game::kKitchenChristmas, 63, N},
        // A code no plate of the kitchen shows keeps its row's price.
        {21, 12, B | Ch | Cl | S},
        {34, 12, B | Ch | Cl | S | Y},
    };
    for (const Case& c : cases)
        EXPECT_EQ(price(c.kitchen, c.code), c.parts) << c.kitchen << " code " << c.code;
}

TEST_F(LaterPrices, OrderedDishesTheRowsLeaveOutPayWhatTheyHold) {
    struct Case {
        int kitchen, code, parts;
    };
    const Case cases[]{
        // The kitchen's cheese takes the second sauce layer, so code 9 holds cheese and yogurt.
        {8, 9, B | Ch | Y},  {12, 9, B | Ch | Y}, {33, 9, B | Ch | Y},
        {12, 34, T | M | G}, {21, 1, B},          {26, 1, B | Y},
        {28, 1, B},          {31, 1, B | Y},      {game::kKitchenInfinity, 1, B},
    };
    for (const Case& c : cases)
        EXPECT_EQ(price(c.kitchen, c.code), c.parts) << c.kitchen << " code " << c.code;

    // Every dish any later kitchen's customers can order is priced, and never by another kitchen's prices.
    for (const game::KitchenRecord& r : game::allKitchens()) {
        if (!r.later.present) continue;
        priceEveryIngredient(r.number);
        for (const int id : game::orderableDishIds(r.number))
            EXPECT_GT(game::laterDishPrice(r, id), 0) << "kitchen " << r.number << " dish " << id;
    }
}

TEST_F(LaterPrices, IdsOutsideTheKitchenPayNothing) {
    priceEveryIngredient(12);
    const game::KitchenRecord& r12 = kitchenRecord(12);
    EXPECT_EQ(game::laterDishPrice(r12, 0), 0);
    EXPECT_EQ(game::laterDishPrice(r12, 100050), 0);
    EXPECT_EQ(game::laterDishPrice(r12, 1002), 0) << "an event id";
    EXPECT_EQ(game::laterDishPrice(kitchenRecord(6), 40002), 0) << "not a later kitchen";
    EXPECT_EQ(game::laterDishPrice(kitchenRecord(game::kKitchenChristmas), 100002), 0);
    GameSetting::kitchen(7) = KitchenSettings{};
    EXPECT_EQ(game::laterDishPrice(kitchenRecord(7), 50016), 0) << "prices still at 0";
}

TEST_F(LaterPrices, ServedDishesAdvanceTheirRestaurantsAchievements) {
    const auto ids = [](int first, int count = 5) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(std::to_string(first + i));
        return out;
    };
    const std::vector<std::string> drinks{"5", "6", "7"};
    auto drinksOf9 = drinks;
    for (const std::string& id : ids(157)) drinksOf9.push_back(id);
    struct Case {
        int kitchen;
        game::DishKind kind;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {7, game::DishKind::Main1, ids(112)},
        {7, game::DishKind::Main2, ids(117)},
        {7, game::DishKind::Side, ids(122)},
        {9, game::DishKind::Main1, ids(142)},
        {9, game::DishKind::Side, ids(152)},
        {9, game::DishKind::Drink, drinksOf9},
        {10, game::DishKind::Main1, ids(162)},
        {10, game::DishKind::Drink, drinks},
        {28, game::DishKind::Side, ids(442)},
        {28, game::DishKind::Main2, ids(437)},
        {29, game::DishKind::Main1, {}},
        {40, game::DishKind::Side, {}},
        {30, game::DishKind::Drink, drinks},
        {game::kKitchenEaster, game::DishKind::Drink, {}},
        {game::kKitchenHalloween, game::DishKind::Main1, {}},
    };
    for (const Case& c : cases) {
        achievements.ids.clear();
        game::laterDishAchievements(kitchenRecord(c.kitchen), c.kind);
        EXPECT_EQ(achievements.ids, c.expected) << c.kitchen << " " << static_cast<int>(c.kind);
    }
}

TEST_F(LaterPrices, TheEndlessModeCountsByItsScenesRestaurant) {
    engine::World world;
    engine::Object& o = world.create("Level");
    o.setActive(false);  // a controller that never starts: only its scene values matter here
    auto& gm = o.add<game::GameManage>();
    game::GameManage::instance = engine::Ref<game::GameManage>(&gm);
    gm.infinityMode = true;
    gm.Restaurant_NR = 7;
    game::laterDishAchievements(kitchenRecord(game::kKitchenInfinity), game::DishKind::Main2);
    EXPECT_EQ(achievements.ids, (std::vector<std::string>{"117", "118", "119", "120", "121"}));
    achievements.ids.clear();
    gm.Restaurant_NR = 0;
    game::laterDishAchievements(kitchenRecord(game::kKitchenInfinity), game::DishKind::Drink);
    EXPECT_EQ(achievements.ids, (std::vector<std::string>{"5", "6", "7"}));
    game::GameManage::instance = {};
}

}  // namespace
