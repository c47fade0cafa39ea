// A seasonal map's arrival: the event kitchen's saved levels, the new-level effect, the upgrade table,
// the first-visit description, the buttons by the event's progress and stars, the collectibles and the
// end prize; and the endless mode's preparation for a run.
#include <array>

#include "engine/log.h"
#include "game/map/drag_select_level.h"
#include "game/map/event_table.h"
#include "game/map/load_data.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/station_levels.h"
#include "game/state/upgrade_tables.h"
#include "game/upgrades/upgrade_manage.h"

namespace game {
namespace {

using PopupField = engine::Ref<engine::Object> LoadData::*;

// Each event's flag and popups on the controller.
struct EventFields {
    Mode mode;
    // A pointer to member: it names the field without an object, so one constant table serves
    // every controller.
    bool LoadData::*flag;
    PopupField description, prize;
};
constexpr std::array<EventFields, 5> kFields{{
    {Mode::Christmas, &LoadData::christmasEvent, &LoadData::christmasEventDescriptionPopup,
     &LoadData::christmasEventPrizePopup},
    {Mode::Easter, &LoadData::easterEvent, &LoadData::easterEventDescriptionPopup,
     &LoadData::easterEventPrizePopup},
    {Mode::Halloween, &LoadData::halloweenEvent, &LoadData::halloweenEventDescriptionPopup,
     &LoadData::halloweenEventPrizePopup},
    {Mode::Thanksgiving, &LoadData::thanksgivingEvent, &LoadData::thanksgivingEventDescriptionPopup,
     &LoadData::thanksgivingEventPrizePopup},
    {Mode::Spring, &LoadData::springEvent, &LoadData::springEventDescriptionPopup,
     &LoadData::springEventPrizePopup},
}};

// The main map and the endless mode have no row and give null, which callers must check.
const EventFields* fieldsOf(Mode m) {
    for (const auto& f : kFields)
        if (f.mode == m) return &f;
    return nullptr;
}

constexpr auto& show = engine::setShown;

}  // namespace

void LoadData::setEventMode(Mode m) {
    // Writes all five flags, so at most one is set afterwards; passing the main mode clears them
    // all.
    for (const auto& f : kFields) this->*f.flag = f.mode == m;
}

engine::Ref<engine::Object> LoadData::eventDescriptionPopup(Mode m) const {
    const EventFields* f = fieldsOf(m);
    return f ? this->*f->description : engine::Ref<engine::Object>{};
}

engine::Ref<engine::Object> LoadData::eventPrizePopup(Mode m) const {
    const EventFields* f = fieldsOf(m);
    return f ? this->*f->prize : engine::Ref<engine::Object>{};
}

void LoadData::setEventPopups(Mode m, engine::Ref<engine::Object> description,
                              engine::Ref<engine::Object> prize) {
    // For a mode without a row both popups are dropped and nothing is stored.
    if (const EventFields* f = fieldsOf(m)) {
        this->*f->description = std::move(description);
        this->*f->prize = std::move(prize);
    }
}

void LoadData::PrepareEventMissions(Mode m) {
    const EventRow* row = eventRow(m);
    if (!row) {
        engine::log::error("seasonal map ", MAP_NR,
                           ": the event table has no row for it; only the common "
                           "arrival steps run");
        return;
    }
    platform::Store& store = state::store();
    const std::string_view progressKey = keys::modeLevels(m);
    // The kitchen's saved levels are initialised before the upgrade table is loaded further down.
    SavedStations::InitValueEvent(m);
    if (const std::string_view flag = keys::modeOpenNewLevel(m); store.getBool(flag)) {
        // Cleared before the effect is placed, so the effect appears on one arrival only. Progress
        // 2 clears the flag too but shows no effect.
        store.setBool(flag, false);
        const int e = store.getInt(progressKey, 0);
        if (DragSelectLevel* b = levelButton(e); b && e != 2) putNewLevelEffect(*b);
    }
    UpgradeTableLoader(tablesFolder).LoadDataUpgrade(kitchenOf(m));
    // Limits the progress to 0 to 31, where 31 means all 30 levels are done; a stored 40 counts as
    // 31.
    const int highest = std::clamp(store.getInt(progressKey, 1), 0, kEventLevelCount + 1);
    // A missing key reads as 1, so the description opens on the first visit, and again on later
    // ones until level 1 is passed.
    if (highest <= 1) show(eventDescriptionPopup(m), true);
    colourButtons(highest, m);
    if (UpgradeVisit::fromUgrade) {
        // Cleared at once, so only the arrival straight from the upgrades reopens a level. Here a
        // missing progress key reads as 0, and then no button is tapped.
        UpgradeVisit::fromUgrade = false;
        int& levelNumber = GameSetting::levelNumber(m);
        levelNumber = store.getInt(progressKey, 0);
        if (DragSelectLevel* b = levelNumber > 0 ? levelButton(levelNumber) : nullptr) b->autoClick(m);
    }
    // Scrolls to the button after the highest reached: progress 12 aims at 13. When that button
    // does not exist the last one is used, and a map without buttons does not scroll.
    if (DragSelectLevel* target = levelButton(highest + 1)
                                      ? levelButton(highest + 1)
                                      : (Drag_Level.empty() ? nullptr : Drag_Level.back().get()))
        scrollTo(*target);
    // Fills the won flags that the buttons' markers read after their delays. It must also come
    // before the prize check, which reads the stored count: with 8 stored and ten levels won, this
    // call raises the count to 10, and the check then passes.
    loadCollectibles(row->collectibles);
    for (int v = 1; v <= kEventLevelCount; ++v)
        if (DragSelectLevel* b = levelButton(v)) b->object().setActive(true);
    upgradeButtons();
    if (eventPrizeDue(*row)) show(eventPrizePopup(m), true);
}

bool LoadData::ChristmasEventHasAllMaxStars() {
    // A missing table row gives false, as if the stars were not complete.
    const EventRow* row = eventRow(Mode::Christmas);
    return row && eventHasAllMaxStars(*row);
}

bool LoadData::EasterEventHasAllMaxStars() {
    const EventRow* row = eventRow(Mode::Easter);
    return row && eventHasAllMaxStars(*row);
}

int LoadData::GetSnowflakeLevelsIndex(int nr) {
    return DragSelectLevel::GetSnowflakeLevelsIndex(nr);
}

// The endless counterpart of the event arrival, in the same order: saved station levels first,
// then the upgrade table of the endless kitchen.
void LoadData::PrepareInfinityMissions() {
    SavedStations::InitValueInfinity();
    UpgradeTableLoader(tablesFolder).LoadDataUpgrade(kKitchenInfinity);
}

}  // namespace game
