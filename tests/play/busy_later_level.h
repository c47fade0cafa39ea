// The busiest later kitchen: the last level of a pizza restaurant with every station at its top level,
// at its busiest: four customers waiting at the counter, every pan cooking, every pre-oven slot in use,
// the side machine running, the drink cups filling and a coin pile on each counter slot. For the frame
// bench.
#pragma once

#include <memory>
#include <string>

#include "autoplay/pointer.h"
#include "autoplay/session.h"
#include "engine/audio.h"
#include "engine/world.h"
#include "game/app.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/kitchens/level_bands.h"
#include "game/level/game_manage.h"
#include "game/map/level_start.h"
#include "game/state/keys.h"
#include "platform/store.h"
#include "play/busy_level.h"

namespace busy_later {

// Restaurant 32 bakes its dishes and serves sides and drinks; its last level orders all of them.
inline constexpr int kRestaurant = 32;
inline constexpr int kLevel = game::lastLevelOf(kRestaurant);

class BusyLaterLevel : public busy_level::BusyBase<BusyLaterLevel> {
  public:
    BusyLaterLevel() : BusyBase(kLevel) {
        ready = autoplay::applyStations(app.store(), kRestaurant, autoplay::Stations::Full);
    }

    // What a player does to keep the kitchen busy without serving a main dish: every pan's item off (a
    // burnt one into the bin, a cooked one onto a free plate) and the pans filled again, a dish on every
    // pre-oven slot, sauced and baked, the side machine started, the cups handed to whoever ordered a
    // drink, and each counter slot's coin pile shown. True while four customers wait.
    bool busyRound() {
        using F = game::DragButton7::Function;
        game::GameManage* gm = game::GameManage::instance.get();
        if (!gm) return false;
        for (const auto* pans : {&gm->Round_Pan, &gm->Square_Pan})
            for (const auto& pan : *pans) press(pan.get());
        for (int i = 0; i < 3; ++i) {
            press(station(F::Dish2));
            press(station(F::Dish1));
        }
        for (int i = 0; i < 3; ++i) {
            press(station(F::Burrito));
            press(station(F::Meat));
            press(station(F::Yogurt));
        }
        for (const auto& oven : gm->pizzaPreOven) press(oven.get());
        // The next dishes wait on the pre-oven slots.
        for (int i = 0; i < 3; ++i) press(station(F::Burrito));
        press(station(F::MachineNacho));
        for (const auto* cups : {&gm->Coke1, &gm->Coke2, &gm->Coke3})
            for (const auto& cup : *cups) press(cup.get());
        for (const auto& pile : gm->coins)
            if (engine::Object* coins = pile.get()) coins->setActive(true);
        world.step(engine::World::kFixedStep);
        return waitingCustomers() == 4;
    }

    [[nodiscard]] engine::Object* station(game::DragButton7::Function kind) const {
        for (game::DragButton7* b : world.findObjectsOfType<game::DragButton7>(false))
            if (b->FoodID == kind) return &b->object();
        return nullptr;
    }

    // A press and release on what shows of an object, as a finger would, and the frame that delivers it.
    void press(engine::Object* o) {
        if (!o || !o->activeInHierarchy()) return;
        if (const auto at = autoplay::aim(world, *o)) autoplay::tap(world, *at);
    }
};

}  // namespace busy_later
