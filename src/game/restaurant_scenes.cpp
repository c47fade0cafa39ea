// Restaurant level scenes from layouts, and the pool templates their layouts name by text.
#include "game/restaurant_scenes.h"

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/text.h"
#include "game/customers/customers_layout.h"
#include "game/customers/separation.h"
#include "game/kitchen/burrito_layout.h"
#include "game/kitchen/kitchen_layout.h"
#include "game/kitchen/later/later_layout.h"
#include "game/kitchen/later/later_scenes.h"
#include "game/layout/layout_build.h"
#include "game/layout/level_components_layout.h"
#include "game/level/effects/level_effects.h"
#include "game/level/hud/coin_pile.h"
#include "game/level/hud/level_popups.h"
#include "game/level/hud/level_scene_parts_layout.h"
#include "game/level/hud/top_bar_layout.h"
#include "game/map/level_screen.h"
#include "game/map/map_parts_layout.h"
#include "game/map/map_scenes.h"
#include "game/map/scene_numbers.h"
#include "game/map/settings_layout.h"
#include "game/map/tutorial_r1.h"
#include "game/meta/meta_layout.h"
#include "game/meta/minigame/minigame_scenes.h"
#include "game/meta/rewards/map_rewards.h"
#include "game/meta/seasonal/free_coin_gem.h"
#include "game/meta/seasonal/quiz_gifts.h"
#include "game/meta/seasonal/seasonal_events.h"
#include "game/meta/weekly/weekly_events.h"
#include "game/services/account_layout.h"
#include "game/services/ads_layout.h"
#include "game/services/outreach_layout.h"
#include "game/upgrades/upgrade_scenes.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::Object>;

// Registers what the first restaurant needs before it can be built: the factories that layouts ask
// for by name, the pooled pieces, and the scene itself. Each pool template is a function that
// builds its piece on the object handed to it, with label and finishedDish doing the repeated
// work. registerRestaurantScenes registers the templates before it adds the scene, and the scene
// reads its layout through the registry, so the registry has to be filled by
// registerAllLayoutComponents before a layout is built from it.
engine::Text& label(engine::Object& parent, const std::string& name, float size, engine::Vec3 at = {}) {
    // The box is 1.4 times the font size high, so a size 40 text gets a height of 56.
    engine::Object& o = templatePart(parent, name, {260, size * 1.4f}, at);
    auto& text = o.add<engine::Text>("", size);
    text.color = engine::Color::white();
    text.bold = true;
    return text;
}

// A served dish on its way to the customer: layers like the plate's, drawn by the serving tile.
void finishedDish(engine::Object& o, const std::vector<std::pair<const char*, const char*>>& layers) {
    o.size = {130, 110};
    auto& dish = o.add<Separation>();
    // Layers are matched by position, not by name: entry 0 is the plate, 1 the meat, 2 the tomato,
    // 3 the salad, 4 and 5 the sauces. The name only names the child object. This array and the
    // looks array below must keep the same order, or a layer would get another layer's pictures.
    ObjectRef* fields[] = {&dish.plate, &dish.meat, &dish.tomato, &dish.salad, &dish.sauce, &dish.sauce2};
    SpriteLevels* looks[] = {&dish.plateLvls, &dish.meatLvls,  &dish.tomatoLvls,
                             &dish.saladLvls, &dish.sauceLvls, &dish.sauce2Lvls};
    float y = 0;
    // Entries past the sixth are ignored, as there is no field to hold them.
    for (std::size_t i = 0; i < layers.size() && i < std::size(fields); ++i) {
        const auto& [name, picture] = layers[i];
        // A null picture keeps its place in the list, so the entries after it still reach their
        // own fields. It builds no child and adds no height.
        if (!picture) continue;
        engine::Object& layer = templatePart(o, name, {120, i == 0 ? 100.0f : 30.0f}, {0, y, 0});
        layer.add<engine::Image>(picture);
        // A layer starts hidden, so a new dish shows nothing until its layers are turned on
        // through the refs stored next.
        layer.setActive(false);
        *fields[i] = ObjectRef(layer);
        *looks[i] = levelLooks(picture);
        // The first entry lifts the next layer by 5, later ones by 10. The hot dog's bun sits at
        // 0, its sausage at 5 and, with two null entries between that add nothing, its ketchup at
        // 15.
        y += i == 0 ? 5 : 10;
    }
    o.add<MoveOrder>();
}

}  // namespace

// A new area adds its register call here, since layouts find components only through the registry
// they are built with.
void registerAllLayoutComponents(layout::ComponentRegistry& registry) {
    registerLevelUiComponents(registry);
    registerLevelComponents(registry);
    registerLevelScenePartComponents(registry);
    registerCustomerComponents(registry);
    registerKitchenComponents(registry);
    registerBurritoKitchenComponents(registry);
    registerLaterKitchenComponents(registry);
    registerLaterSceneComponents(registry);
    registerMapComponents(registry);
    registerTutorialComponents(registry);
    registerMapPartComponents(registry);
    registerLevelScreenComponents(registry);
    registerSettingsComponents(registry);
    upgrades::registerUpgradeComponents(registry);
    registerOutreachComponents(registry);
    registerMiniGameComponents(registry);
    registerWeeklyEventComponents(registry);
    registerMapRewardComponents(registry);
    registerSeasonalComponents(registry);
    registerQuizGiftComponents(registry);
    registerFreeCoinGemComponents(registry);
    registerAdsComponents(registry);
    registerAccountComponents(registry);
    meta::registerMetaComponents(registry);
}

// The names given to the pool are looked up as text, so renaming a template means renaming it
// wherever that text is used.
void registerRestaurant1Templates(engine::World& world) {
    CustomerTemplates customers;
    customers.customers = {"Customer/Man", "Customer/Woman", "Customer/Kid", "Customer/Granny"};
    customers.thieves = {"Customer/Thief"};
    registerCustomerTemplates(world, customers);

    engine::Pool& pool = world.pool();
    // The coin pile's star: a holder whose first child flies.
    pool.registerTemplate("StarEffect", [](engine::Object& o) {
        // Picture and StarEffect both sit on the child, so the holder itself has nothing to draw.
        engine::Object& star = templatePart(o, "Star", {60, 60});
        star.add<engine::Image>("Star/Full");
        star.add<StarEffect>();
    });
    pool.registerTemplate("TipPopup", [](engine::Object& o) {
        o.size = {160, 60};
        o.add<BonusController>().textCoin = engine::Ref<engine::Text>(label(o, "Text", 40));
    });
    pool.registerTemplate("ComboBadge", [](engine::Object& o) {
        o.size = {220, 120};
        auto& combo = o.add<ComboController>();
        // The picture and both texts hang under this child and not on the root, so hiding conbo
        // hides all three while the object carrying ComboController stays active.
        engine::Object& badge = templatePart(o, "Badge", {220, 120}, {0, 260, 0});
        badge.add<engine::Image>("Popup/Combo");
        combo.conbo = ObjectRef(badge);
        // Offsets are relative to the badge, which is 260 above the root: the combo text ends up
        // at 280 and the coins text below it at 235.
        combo.textCombo = engine::Ref<engine::Text>(label(badge, "Combo", 40, {0, 20, 0}));
        combo.textCoin = engine::Ref<engine::Text>(label(badge, "Coins", 32, {0, -25, 0}));
    });
    pool.registerTemplate("SmokeCooking", [](engine::Object& o) {
        o.size = {120, 120};
        o.add<engine::Image>("Smoke");
    });
    pool.registerTemplate("SmokeBurnt", [](engine::Object& o) {
        o.size = {130, 130};
        // The same picture as SmokeCooking, told apart by its dark grey, slightly see-through
        // colour and larger box.
        o.add<engine::Image>("Smoke", engine::Color{0.25f, 0.25f, 0.25f, 0.8f});
    });
    pool.registerTemplate("FinishedBurger", [](engine::Object& o) {
        // The cheese is the fifth entry, so it takes the first sauce field. The five layers stack
        // at 0, 5, 15, 25 and 35.
        finishedDish(o, {{"Bun", "Food/Burger/Bun1"},
                         {"Patty", "Food/Burger/Patty1"},
                         {"Tomato", "Food/Burger/Tomato1"},
                         {"Lettuce", "Food/Burger/Lettuce1"},
                         {"Cheese", "Food/Burger/Cheese1"}});
    });
    // The ripple under a press: faint, so it hides nothing it lands on. Sized for the level's scale; off a
    // level the spawner scales the template's own 0.15 by its desktop factor.
    pool.registerTemplate("TouchEffect", [](engine::Object& o) {
        // With the scale of 0.15 below, 1333 comes out at about 200 units across; change the two
        // together.
        o.size = {1333, 1333};
        o.localScale = {0.15f, 0.15f, 0.15f};
        o.add<engine::Image>("Effect/Touch").color = engine::Color{1, 1, 1, 0.4f};
        o.add<MyDestroy>().time = 0.4f;
    });
    // The burst where a booster's indicator lands.
    pool.registerTemplate("BoosterArrival", [](engine::Object& o) {
        o.size = {140, 140};
        o.add<engine::Image>("Effect/Arrival").color = engine::Color{1, 1, 1, 0.45f};
        o.add<engine::AudioSource>();
        o.add<SelfDestroyEnable>().time = 0.6f;
        o.add<ZoomImage>();
    });
    pool.registerTemplate("FinishedHotdog", [](engine::Object& o) {
        // The two null entries hold the tomato and salad places, which puts the ketchup in the
        // first sauce field.
        finishedDish(o, {{"Bun", "Food/HotDog/Bun1"},
                         {"Sausage", "Food/HotDog/Sausage1"},
                         {"Tomato", nullptr},
                         {"Salad", nullptr},
                         {"Ketchup", "Food/HotDog/Ketchup1"}});
    });
    // The drink and the side fly as their "meat" layer.
    pool.registerTemplate("FinishedSoda", [](engine::Object& o) {
        // The null plate adds no height, so the drink is at 0, in the 30 high box that entries
        // after the first get.
        finishedDish(o, {{"Plate", nullptr}, {"Drink", "Food/Drink/Full1"}});
    });
    pool.registerTemplate("FinishedFries", [](engine::Object& o) {
        finishedDish(o, {{"Plate", nullptr}, {"Fries", "Food/Fries/Portion1"}});
    });
}

void registerRestaurantScenes(engine::World& world, const layout::ComponentRegistry& registry) {
    // The templates go in first, so their names are known by the time the scene is built.
    registerRestaurant1Templates(world);
    // Without a scene number for level 1 no scene is added, though the templates stay registered.
    if (const auto number = scenes::levelScene(1))
        world.scenes().add(*number, "Restaurant1", layout::layoutScene("restaurant1.json", registry));
}

}  // namespace game
