// Burrito kitchen level scenes and templates.
#include "game/kitchen/burrito_scenes.h"

#include <array>
#include <string>

#include "engine/image.h"
#include "game/customers/customers_layout.h"
#include "game/customers/separation.h"
#include "game/kitchen/station_effects.h"
#include "game/layout/layout_build.h"
#include "game/level/effects/level_effects.h"
#include "game/map/scene_numbers.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::Object>;

// A flying dish: six layers and the plate's second part, which take the looks of the plate being served
// and are drawn by the serving tile.
void flyingDish(engine::Object& o) {
    o.size = {130, 110};
    auto& dish = o.add<Separation>();
    for (ObjectRef* layer : {&dish.plate, &dish.meat, &dish.tomato, &dish.salad, &dish.sauce, &dish.sauce2,
                             &dish.topPartOfPlate}) {
        engine::Object& part = o.world().create("Layer", &o);
        part.add<engine::Image>();
        part.setActive(false);
        *layer = ObjectRef(part);
    }
    o.add<MoveOrder>();
}

// The later kitchens' served dish: a picture of its own (the whole dish, the cup, the basket) under the
// six layers, the plate's second part and the whole-dish object, each copied from what is served.
void servedCopy(engine::Object& o) {
    flyingDish(o);
    o.add<engine::Image>();
    auto& dish = *o.get<Separation>();
    engine::Object& whole = o.world().create("Whole", &o);
    whole.add<engine::Image>();
    whole.setActive(false);
    dish.actualBurrito = ObjectRef(whole);
}

// Restaurant 2's served dishes fly as the whole picture the tile sets on them.
void flyingWhole(engine::Object& o, engine::Vec2 size) {
    o.size = size;
    o.add<engine::Image>();
    o.add<MoveOrder>();
}

}  // namespace

void registerBurritoTemplates(engine::World& world) {
    engine::Pool& pool = world.pool();
    pool.registerTemplate("FinishedBurrito", flyingDish);
    pool.registerTemplate("FinishedTaco", flyingDish);
    pool.registerTemplate("FinishedNachos", [](engine::Object& o) {
        flyingDish(o);
        auto& dish = *o.get<Separation>();
        dish.takeLooks(Layer::meat, levelLooks("Food/Nacho/Portion1"), {120, 100});
    });
    pool.registerTemplate("ServedDish", servedCopy);
    pool.registerTemplate("FinishedWholeDish", [](engine::Object& o) { flyingWhole(o, {130, 110}); });
    pool.registerTemplate("FinishedWholeDrink", [](engine::Object& o) { flyingWhole(o, {70, 110}); });
    pool.registerTemplate("FinishedWholeSide", [](engine::Object& o) { flyingWhole(o, {120, 100}); });
    pool.registerTemplate("StarUpgrade", [](engine::Object& o) {
        o.size = {160, 160};
        o.add<engine::Image>("Star/Full");
        o.add<EffectUpgrade>();
    });
}

void registerBurritoRestaurantScenes(engine::World& world, const layout::ComponentRegistry& registry) {
    registerBurritoTemplates(world);
    for (int r = 2; r <= 6; ++r)
        if (const auto number = scenes::levelScene(r))
            world.scenes().add(*number, "Restaurant" + std::to_string(r),
                               layout::layoutScene("restaurant" + std::to_string(r) + ".json", registry));
}

}  // namespace game
