// Burrito kitchen level scenes and templates.
#include "game/kitchen/burrito_scenes.h"

#include <array>
#include <string>

#include "engine/image.h"
#include "game/customers/separation.h"
#include "game/kitchen/station_effects.h"
#include "game/layout/layout_build.h"
#include "game/level/level_effects.h"
#include "game/map/scene_numbers.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::Object>;

// A flying dish: the six layers of a plate picture, each drawn by the serving tile at its level.
void flyingDish(engine::Object& o, const std::array<const char*, 6>& pictures) {
    o.size = {130, 110};
    auto& dish = o.add<Separation>();
    const std::array<std::pair<ObjectRef*, SpriteLevels*>, 6> layers{{{&dish.plate, &dish.plateLvls},
                                                                      {&dish.meat, &dish.meatLvls},
                                                                      {&dish.tomato, &dish.tomatoLvls},
                                                                      {&dish.salad, &dish.saladLvls},
                                                                      {&dish.sauce, &dish.sauceLvls},
                                                                      {&dish.sauce2, &dish.sauce2Lvls}}};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!pictures[i]) continue;
        engine::Object& layer = o.world().create(std::to_string(i), &o);
        layer.size = {120, i == 0 ? 100.0f : 30.0f};
        layer.localPosition = {0, i == 0 ? 0.0f : 5.0f + 8.0f * static_cast<float>(i), 0};
        layer.add<engine::Image>(pictures[i]);
        layer.setActive(false);
        *layers[i].first = ObjectRef(layer);
        const std::string stem = std::string(pictures[i]);
        *layers[i].second = {stem, stem, stem, stem};
    }
    o.add<MoveOrder>();
}

}  // namespace

void registerBurritoTemplates(engine::World& world) {
    engine::Pool& pool = world.pool();
    pool.registerTemplate("FinishedBurrito", [](engine::Object& o) {
        flyingDish(o, {"Food/Burrito/Plate1", "Food/Burrito/Wrap1", "Food/Burrito/Yogurt1",
                       "Food/Burrito/Salad1", "Food/Burrito/Sauce1", "Food/Burrito/Sauce2_1"});
    });
    pool.registerTemplate("FinishedTaco", [](engine::Object& o) {
        flyingDish(o, {"Food/Taco/Shell1", "Food/TacoMeat/Cooked1", "Food/Taco/Guacamole1", nullptr,
                       "Food/Taco/Topping1", nullptr});
    });
    pool.registerTemplate("FinishedNachos", [](engine::Object& o) {
        flyingDish(o, {nullptr, "Food/Nacho/Portion1", nullptr, nullptr, nullptr, nullptr});
    });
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
