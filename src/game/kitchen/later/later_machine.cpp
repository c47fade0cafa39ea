// The later kitchen's side machine and drink station.
#include <algorithm>

#include "game/customers/separation.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/level/game_manage.h"
#include "game/serving/cooking_clock.h"
#include "game/serving/serve_steps.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game {

namespace {
using burrito::clampLevel;
using kitchen::cookSeconds;
using kitchen::play;
using later::KitchenInPlay;
}  // namespace

// The tap is handled in two halves: this one asks machineMayStart and shows the AsTheyAre
// portions, while ClickPotato does the run itself and shows the RawOnStart ones.
void DragButton7::CheckMachine() {
    GameManage* gm = Manage();
    // The start rule reads the endless mode before Christmas; the run itself the usual order.
    const KitchenRecord* r = gm ? later::endlessFirstKitchen(*gm) : nullptr;
    if (gm && r) {
        const int level = GameSetting::kitchen(r->number).MachineNachoUp;
        if (serving::machineMayStart(*gm, level)) {
            ClickPotato();
            if (r->later.machinePortions == MachinePortions::AsTheyAre)
                if (engine::Object* machine = gm->Item9.get())
                    for (int c = 1; c <= level; ++c)
                        kitchen::setShown(machine->child(static_cast<std::size_t>(c)), true);
        }
    }
    // Outside the checks, so a tap that starts nothing still sounds.
    play(&SoundManager::Sound_TapFood);
}

// Starts a run without asking whether the machine may start; CheckMachine asks that first. The
// shake comes before the kitchen lookup, so it happens even when no kitchen is found.
void DragButton7::ClickPotato() {
    VibrateAnimThis();
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const KitchenSettings& s = k->settings();
    // The state is written even when the scene has no machine clock to start.
    GameManage::writeState(gm->StateMachine, "Machine", 1);
    if (engine::Object* clock = gm->ClockMachine.get())
        serving::startClock(*clock, static_cast<float>(cookSeconds(s.TimeMachineNacho)));
    // Portions are children 1 up to the machine level, so level 2 shows children 1 and 2. The cap
    // of 3 keeps the loop off children 4 and 5, the lock overlays in kitchens with machineLocks.
    if (k->stations().machinePortions == MachinePortions::RawOnStart)
        if (engine::Object* machine = gm->Item9.get())
            for (int c = 1; c <= std::min(s.MachineNachoUp, 3); ++c)
                if (engine::Object* portion = machine->child(static_cast<std::size_t>(c))) {
                    portion->setActive(true);
                    // The machine level sets how many portions show, the nacho level how each one
                    // looks.
                    if (auto* look = portion->get<SeparationCooking>()) look->MeatRaw(clampLevel(s.NachoUp));
                }
}

// Does nothing on a station of another kind than Soda.
void DragButton7::CokeUpgrade() {
    GameManage* gm = Manage();
    if (FoodID != Function::Soda || !gm) return;
    const KitchenInPlay* k = later::kitchenInPlay(*gm);
    if (!k) return;
    serving::armDrinkCups(*gm, k->settings().Soda2Up, kitchen::drinkSeconds(), false);
}

}  // namespace game
