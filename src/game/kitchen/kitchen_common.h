// Small shared pieces of the kitchen, the serving tiles and the cooking clocks: checked list reads, the
// sound service, tutorial step requests, cook-time halving, the tile pop and the bin penalty.
#pragma once

#include <cstddef>

#include "engine/math.h"
#include "engine/object.h"
#include "game/level/effects/smoke.h"
#include "game/level/game_manage.h"
#include "game/state/sound.h"

namespace game::kitchen {

// Entry i of a scene list, or null when the list is short or the object is gone.
[[nodiscard]] inline engine::Object* entry(const GameManage::ObjectList& list, int i) noexcept {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}
template <class T>
[[nodiscard]] T* on(const GameManage::ObjectList& list, int i) noexcept {
    engine::Object* o = entry(list, i);
    return o ? o->get<T>() : nullptr;
}
inline void setShown(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}

// Plays one effect of the sound service when there is one.
void play(void (SoundManager::*effect)());

// The restaurant-1 tutorial: running, and a step request that does nothing while it is not.
[[nodiscard]] bool tutorialRunning() noexcept;
[[nodiscard]] int tutorialStep() noexcept;
void requestTutorialStep(int step);

// A stage length as a station or tile hands it to a clock: halved while fast cooking is on.
[[nodiscard]] float cookTime(float seconds) noexcept;
// The same for a whole-second length as a station gives it: halved, truncating.
[[nodiscard]] int cookSeconds(int seconds) noexcept;
// The drink cups' fill time: the drink time, halved while fast cooking is on.
[[nodiscard]] float drinkSeconds() noexcept;

// Tile pop: to `grow` in 0.3 s (ease-in-back), then to `settle` in 0.3 s (ease-out-back).
void popTile(engine::Object& tile, engine::Vec3 grow, engine::Vec3 settle);

// Coins lost for one item in the bin (reported to the level, which never goes below 0).
inline constexpr int kBinPenalty = 3;

// The bin effect: the bin opens, its sounds play and the bin achievements count.
void openRecycleBin(GameManage* gm);
// A burnt item goes from a pan into the bin: bin effect, the pan's burn smoke back to the pool, the
// penalty, the item and pan picture hidden, the pan freed, the class's burnt flag cleared and its bin flag
// set; the level is lost at once where food in the bin fails it.
struct BurntItem {
    PanButton& pan;
    engine::Object* item;
    engine::Object* panPicture;
    StateTable& panStates;
    std::string key;
};
void throwBurntAway(GameManage& gm, const BurntItem& burnt);

}  // namespace game::kitchen
