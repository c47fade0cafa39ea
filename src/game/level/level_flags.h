// Flags shared across one level by customers, stations, clocks, tutorials and the lose screen, kept in
// one record that the level start and tests reset. Later owners alias their statics to these members.
#pragma once

#include <array>

namespace game {

// The station classes that keep burnt and bin flags: DragButton, DragButton1, DragButton3 to DragButton7.
inline constexpr int kStationClassCount = 7;

struct LevelFlagsData {
    bool hungry = false;  // a customer left angry
    std::array<bool, kStationClassCount> isBurnt{};
    std::array<bool, kStationClassCount> ItemsRecycleBin{};
    bool errorPlay = false;    // lost through the fail condition
    bool thiefServed = false;  // a thief was served in the endless mode
    // The restaurant-1 tutorial (running, current step) and the restaurant-2 tutorial.
    bool tutorialRunning = false;
    int tutorialStep = 0;
    bool tutorialRes2Running = false;
};

class LevelFlags {
  public:
    static void reset() { data_ = {}; }
    [[nodiscard]] static LevelFlagsData& data() noexcept { return data_; }
    // The burnt and bin flags of every station class back to false (level start).
    static void clearStationFlags() noexcept {
        data_.isBurnt.fill(false);
        data_.ItemsRecycleBin.fill(false);
    }
    [[nodiscard]] static bool anyBurnt() noexcept;
    [[nodiscard]] static bool anyInBin() noexcept;

  private:
    static inline LevelFlagsData data_;
};

}  // namespace game
