// Restaurant 1's last level as a player with every station at its top level has it, at its busiest:
// four customers waiting at the counter, every pan cooking, the fryer frying, the drink machine refilling
// its cups and a coin pile on each counter slot. Shared by the frame bench and the allocation test.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/app.h"
#include "game/customers/player_controller.h"
#include "game/level/game_manage.h"
#include "game/map/level_start.h"
#include "game/map/tutorial_flags.h"
#include "game/state/station_levels.h"
#include "platform/store.h"

namespace busy_level {

inline constexpr int kLevel = 15;

// Customers at the counter with an order showing.
[[nodiscard]] inline int waitingCustomers(const engine::World& world) {
    int n = 0;
    for (const game::PlayerController* c : world.findObjectsOfType<game::PlayerController>(false))
        n += c->isOrder && !c->hideOrderBanner && c->_target ? 1 : 0;
    return n;
}

// A main-map level over a memory store with silent audio, opened afresh and played into its busy moment:
// four customers at the counter. `Level` keeps the kitchen busy (busyRound) and writes its own player's
// progress to the store.
template <class Level>
class BusyBase {
  public:
    explicit BusyBase(int level) : level_(level) {
        // The window plays through SDL; the recording backend of headless runs keeps every sound it is
        // asked for, which is no cost of a frame.
        world.audio().setBackend(std::make_unique<engine::SilentAudio>());
        platform::Store& store = app.store();
        store.setInt(game::keys::kLevels, level);
        // A player who has given cupcakes before: the one-time cupcake hint would show mid-round.
        store.setInt(game::keys::kCupcakeUsed, 1);
    }

    // Opens the level afresh and plays into the busy moment; the same moment every time. False when the
    // level does not get there.
    bool start() {
        world.random().seed(1);
        if (!ready || !game::openLevel(world, game::Mode::Main, level_)) return false;
        for (int i = 0; i < 240 && waitingCustomers() < 4; ++i) world.advance(0.25);
        if (waitingCustomers() < 4) return false;
        return static_cast<Level&>(*this).busyRound();
    }

    // Frames of a round: long enough for every pan to cook and burn (15 s), so the next round finds
    // them ready for the bin.
    static constexpr int kRoundFrames = 930;

    [[nodiscard]] int waitingCustomers() const { return busy_level::waitingCustomers(world); }

    game::App app{platform::makeMemoryStore()};
    engine::World& world = app.world();
    bool ready = true;  // false when the player's progress could not be written

  private:
    int level_;
};

class BusyLevel : public BusyBase<BusyLevel> {
  public:
    BusyLevel() : BusyBase(kLevel) {
        platform::Store& store = app.store();
        // A player this far has seen every lesson and tip: the bin tip of this level would hold customers.
        game::markLessonsDone(store);
        for (int slot = 0; slot < 4; ++slot)
            store.setInt(game::keys::panOrPlate(1, slot), game::SavedStations::kHighestLevel);
        for (std::string_view station :
             {"MeatUp", "SausageUp", "HotdogUp", "BurgerUp", "TomatoUp", "CokeUp", "FriedUp", "MachineUp",
              "LettuceUp", "CheeseUp", "SodaUp", "KetchupUp"})
            store.setInt(station, game::SavedStations::kHighestLevel);
    }

    // What a player does to keep the kitchen busy without serving anyone: burnt items into the bin and
    // every pan filled again, the fryer started, the cups handed to whoever ordered a drink, and each
    // counter slot's coin pile shown as a served customer leaves it. True while four customers wait.
    bool busyRound() {
        for (int pan = 0; pan < 3; ++pan) {
            tap("Restaurant1/Kitchen/PanMeat" + std::to_string(pan));
            tap("Restaurant1/Kitchen/PanSausage" + std::to_string(pan));
        }
        for (int pan = 0; pan < 3; ++pan) {
            tap("Restaurant1/Kitchen/Meat");
            tap("Restaurant1/Kitchen/Sausage");
        }
        tap("Restaurant1/Kitchen/Potato");
        for (int cup = 0; cup < 3; ++cup) tap("Restaurant1/Kitchen/Coke/CokeUp2/Cup" + std::to_string(cup));
        if (game::GameManage* gm = game::GameManage::instance.get())
            for (const auto& pile : gm->coins)
                if (engine::Object* coins = pile.get()) coins->setActive(true);
        world.step(engine::World::kFixedStep);
        return waitingCustomers() == 4;
    }

    // A press and release on an object, as a finger would, and the frame that delivers it.
    void tap(const std::string& path) {
        engine::Object* o = world.find(path);
        if (!o || !o->activeInHierarchy()) return;
        const engine::Vec2 at = world.input().sceneToScreen(o->position().xy());
        world.input().pointerDown(at);
        world.input().pointerUp(at);
        world.step(engine::World::kFixedStep);
    }
};

}  // namespace busy_level
