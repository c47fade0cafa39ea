// Copies the saved station levels and cook times into GameSetting: restaurant 1 and one world's
// restaurants for the title and world maps, one kitchen for an event map or the endless mode.
#pragma once

#include <vector>

#include "game/state/keys.h"

namespace game {

// Pan, plate and machine levels an event level plays with, whatever the player bought.
struct ForcedLevels {
    int roundPan, squarePan, firstPlates, secondPlates, nachoMachine, drinkMachine;
};

class SavedStations {
  public:
    // The restaurants a world map reads besides restaurant 1: world 1 reads 2 to 4, world k reads
    // 3k - 1 to 3k + 1; any other number (0 on the title) reads none.
    [[nodiscard]] static std::vector<int> restaurantsOfWorld(int mapNr);

    // Title scene (mapNr 0) and world maps 1 to 13.
    static void InitValue(int mapNr);
    // A seasonal map: saved levels, then the pans, plates, machine and drink forced by the event level.
    static void InitValueEvent(Mode mode);
    static void InitValueChristmas() { InitValueEvent(Mode::Christmas); }
    static void InitValueEaster() { InitValueEvent(Mode::Easter); }
    static void InitValueHalloween() { InitValueEvent(Mode::Halloween); }
    static void InitValueThanksgiving() { InitValueEvent(Mode::Thanksgiving); }
    static void InitValueSpring() { InitValueEvent(Mode::Spring); }
    // The endless mode: the whole kitchen at the tier chosen for the run.
    static void InitValueInfinity();
    // Puts forced levels into the four shared pan and plate levels and the kitchen's nacho and drink
    // machines; only the statics, so the saved keys keep the levels the player bought.
    static void force(int kitchen, const ForcedLevels& levels);

    // Station levels are used as picture indexes: a stored level outside 1 to 3 reads as the nearest.
    static constexpr int kLowestLevel = 1;
    static constexpr int kHighestLevel = 3;
};

}  // namespace game
