// Looks made up by hand for the player to choose on: stations, plates, pans and customers of one
// kitchen's recipes, with no scene behind them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "autoplay/player.h"
#include "engine/world.h"
#include "game/customers/dish_ids.h"
#include "game/kitchen/kitchen_tables_r2_6.h"

namespace autoplay_test {

struct Kitchen : ::testing::Test {
    using F = game::burrito::Function;

    engine::World world;
    std::optional<autoplay::Recipes> recipes = autoplay::Recipes::of(3);
    autoplay::Screen screen;

    void kitchen(int n = 3) { recipes = autoplay::Recipes::of(n); }
    autoplay::ObjectRef make(const std::string& name) { return autoplay::ObjectRef(world.create(name)); }
    autoplay::ObjectRef station(F kind) {
        const int k = static_cast<int>(kind);
        const auto ref = make("station " + std::to_string(k));
        screen.stations.push_back({ref, k, recipes->role(k)});
        screen.shownKinds |= 1u << k;
        return ref;
    }
    void stations(std::initializer_list<F> kinds) {
        for (const F f : kinds) station(f);
    }
    // The id of the dish a plate in `state` of the first line holds.
    int dish(int state) const { return *game::dishBase(recipes->kitchen()) + state - 1; }
    autoplay::ObjectRef plate(int slot, int dish) {
        const auto ref = make("plate " + std::to_string(slot));
        const int state = dish ? *recipes->stateOf(dish) : autoplay::Recipes::kEmptyPlate;
        screen.plates.push_back({ref, 0, slot, state, dish});
        return ref;
    }
    autoplay::ObjectRef pan(autoplay::PanStage stage, float left = 4.0f, int dishId = 0) {
        const auto ref = make("pan");
        screen.pans.push_back({ref, 0, stage, left, dishId});
        return ref;
    }
    void wants(int slot, std::array<int, 3> dishes, float patience) {
        screen.customers.push_back({slot, dishes, patience});
    }
    std::string pick(bool mayBin = true) {
        autoplay::Player player(*recipes, mayBin);
        const auto press = player.decide(screen);
        return press ? press->target.get()->name() : "nothing";
    }
};

}  // namespace autoplay_test
