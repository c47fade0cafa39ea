// Cooking and burn smoke on the pans: the records every pan button keeps, the one way a smoke is taken
// from and given back to the pool, and the controller-level operations the stations and freezes call.
#pragma once

#include <optional>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "game/kitchens/kitchen_vocabulary.h"

namespace game {

class GameManage;

// The class a scene's restaurant number uses; anything outside 1 to 6 is DragButton7.
[[nodiscard]] StationClass stationClassOfRestaurant(int restaurant) noexcept;
// The class of a main level number's restaurant band; none above the last level.
[[nodiscard]] std::optional<StationClass> stationClassOfLevel(int level) noexcept;

// Pan kind as the stations pass it.
inline constexpr int kRoundPan = 1;
inline constexpr int kSquarePan = 2;

// Base of every station button that sits on a pan. currentCookSmoke and currentBurnSmoke record the smoke
// now on this pan (empty: none). Every smoke goes through take and release here, so a record never
// outlives its smoke: a smoke that went back to the pool elsewhere, and maybe out again on another pan,
// reads as no smoke here and is left alone.
class PanButton : public engine::Component {
  public:
    explicit PanButton(StationClass stationClass) : class_(stationClass) {}

    engine::Ref<engine::Object> currentCookSmoke, currentBurnSmoke;

    [[nodiscard]] StationClass stationClass() const noexcept { return class_; }

    // The recorded smoke while it is really this pan's; a stale record is cleared.
    [[nodiscard]] engine::Object* cookSmoke() { return live(currentCookSmoke, Kind::Cook); }
    [[nodiscard]] engine::Object* burnSmoke() { return live(currentBurnSmoke, Kind::Burn); }

    // Takes a copy of the template from the pool onto `item` (local position 0, scale 1) and records it,
    // unless this pan already shows one of that kind. A non-empty loop clip starts on the smoke.
    engine::Object* takeCookSmoke(std::string_view templateName, engine::Object& item);
    engine::Object* takeBurnSmoke(std::string_view templateName, engine::Object& item,
                                  std::string_view loopClip = {});

    // Gives the recorded smoke back to the pool and clears the record; nothing without one.
    void releaseCookSmoke() { release(currentCookSmoke, Kind::Cook); }
    void releaseBurnSmoke() { release(currentBurnSmoke, Kind::Burn); }

    // Shows or hides both recorded smokes (burn first) without ending them.
    void showSmokes(bool show);

  private:
    enum class Kind { Cook, Burn };
    engine::Object* live(engine::Ref<engine::Object>& record, Kind kind);
    engine::Object* take(engine::Ref<engine::Object>& record, Kind kind, std::string_view templateName,
                         engine::Object& item);
    void release(engine::Ref<engine::Object>& record, Kind kind);

    StationClass class_;
};

// The smoke operations of the level controller over its pans (GameManage forwards to these).
namespace level_smoke {

// A raw item went on pan `slot` of that kind: cooking smoke on its item picture, once. None in restaurant 3.
void ShowCookingSmoke(GameManage& gm, int typy, int slot);
// The cooked item was taken off, or the burnt item went to the bin (restaurants 1 to 6 only).
void HideCookingSmoke(GameManage& gm, int typy, int slot);
void HideBurnSmoke(GameManage& gm, int typy, int slot);
// Freeze (false) and unfreeze (true): every recorded smoke of the kitchen's station class, square pans
// first; a main level past the last one changes nothing.
void ShowHideSmokes(GameManage& gm, bool show);
// Shows or hides every cooking and drink clock of the kitchen.
void HideShowAllCounters(GameManage& gm, bool show);

// Marks every parked copy of a smoke template before play, so taking one adds no component.
void prepareMarks(engine::World& world, std::string_view templateName);

// The pan button of a class on an object, or null.
[[nodiscard]] PanButton* panButtonOn(engine::Object* object, StationClass stationClass);

}  // namespace level_smoke
}  // namespace game
