// Level buttons.
#include "game/map/drag_select_level.h"

#include <array>
#include <string>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "game/map/level_start.h"
#include "game/map/load_data.h"
#include "game/map/map_controller.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Runs a level button from its appearance to its tap. Once shown, a button waits briefly, reads
// the mode's stored progress for its number and animation, and sets its reward marker after a
// second delay, with this table choosing the kind of marker. A tap or an automatic tap writes the
// button's level into the mode's level number and its stars into LevelScreen, and then asks
// LoadData to open the level screen. If that fails, the former level number is put back.
constexpr std::array<MapModeRow, 6> kModes{{
    {Mode::Main, MapModeRow::Marker::Key},
    {Mode::Christmas, MapModeRow::Marker::Snowflake},
    {Mode::Easter, MapModeRow::Marker::Egg},
    {Mode::Halloween, MapModeRow::Marker::Hidden},
    {Mode::Thanksgiving, MapModeRow::Marker::Hidden},
    {Mode::Spring, MapModeRow::Marker::Hidden},
}};

// Levels whose tap opens a booster on the level screen, booster 1 to 3.
constexpr std::array<int, 3> kBoosterLevels{GameConstan::levelOpenBoost1, GameConstan::levelOpenBoost2,
                                            GameConstan::levelOpenBoost3};

// Gives the position of the first match. That position also indexes the won flags, so a level list
// and its flags must keep the same order.
template <class List>
int indexIn(const List& list, int nr) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == nr) return static_cast<int>(i);
    return LoadData::kNoKeyLevel;
}

// An index outside the flags counts as not won, so a listed level without a flag of its own still
// shows its marker.
template <class Flags>
bool won(const Flags& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)];
}

constexpr auto& show = engine::setShown;

// The event marker shows what the level's first three-star win gives.
void showPrize(const engine::Ref<engine::Object>& marker, bool shown, const char* picture) {
    // The picture is changed only when the marker is about to show; a hidden marker keeps the one
    // it had.
    if (engine::Object* o = marker.get(); o && shown)
        if (auto* img = o->get<engine::Image>()) img->sprite = picture;
    show(marker, shown);
}

}  // namespace

const MapModeRow& mapModeRow(Mode mode) noexcept {
    for (const auto& row : kModes)
        if (row.mode == mode) return row;
    // A mode without a row, such as the endless one, gets the main map's row, so the returned
    // reference is valid for every mode.
    return kModes.front();
}

Mode currentMapMode() noexcept {
    const LoadData* ld = LoadData::instance.get();
    return ld ? ld->mode() : Mode::Main;
}

int DragSelectLevel::GetKeyLevelsIndex(int nr) {
    return indexIn(GameConstan::levelsKey, nr);
}
int DragSelectLevel::GetSnowflakeLevelsIndex(int nr) {
    return indexIn(GameConstan::levelsSnowflake, nr);
}
int DragSelectLevel::GetEggsLevelsIndex(int nr) {
    return indexIn(GameConstan::levelsEggs, nr);
}

// Delayed calls rather than routines: a map holds up to 1,550 buttons, and a hidden button's call
// simply finds it hidden (as a routine would have stopped).
void DragSelectLevel::onShow() {
    invoke("SmallDelay", kSmallDelay, [this] {
        // Both conditions are checked when the call fires, since the button may have been hidden
        // or the map controller may have gone during the delay.
        if (object().activeInHierarchy() && LoadData::instance) startMissions(currentMapMode());
    });
}

void DragSelectLevel::startMissions(Mode mode) {
    // A store without progress reads as 1, so level 1 is reachable from the start. With progress
    // 5, buttons 1 to 5 show their number, 6 and above stay blank, and only button 5 plays the
    // current-level clip.
    const int highest = state::store().getInt(keys::modeLevels(mode), 1);
    if (textNr)
        if (auto* t = textNr->get<engine::Text>())
            t->text = idLevel <= highest ? std::to_string(idLevel) : "";
    if (engine::Animator* a = animator.get()) a->play(idLevel == highest ? kCurrentClip : kIdleClip);
    if (!object().activeInHierarchy()) return;
    // The mode is captured by value, so the marker follows the mode this call was given even if
    // the map's flags change during the delay.
    invoke("StartDelay", kStartDelay, [this, mode] {
        if (object().activeInHierarchy()) setMarker(mode);
    });
}

void DragSelectLevel::setMarker(Mode mode) {
    switch (mapModeRow(mode).marker) {
        case MapModeRow::Marker::Key: {
            const int i = GetKeyLevelsIndex(idLevel);
            // The key marker shows only while the level is in the key list and its flag is not yet
            // set. It is an object of its own, so unlike the event marker it needs no picture.
            show(keyMarker, i != LoadData::kNoKeyLevel && !won(GameConstan::unlockedKey, i));
            break;
        }
        case MapModeRow::Marker::Snowflake: {
            const int i = GetSnowflakeLevelsIndex(idLevel);
            showPrize(eventMarker, i != LoadData::kNoKeyLevel && !won(GameConstan::unlockedSnowflake, i),
                      "Map/Collectible/Snowflake");
            break;
        }
        case MapModeRow::Marker::Egg: {
            const int i = GetEggsLevelsIndex(idLevel);
            showPrize(eventMarker, i != LoadData::kNoKeyLevel && !won(GameConstan::unlockedEggs, i),
                      "Map/Collectible/Egg");
            break;
        }
        case MapModeRow::Marker::Hidden:
            show(eventMarker, false);
            break;
    }
}

void DragSelectLevel::mapTutorialStep() {
    if (!TutorialMap::isTutorialMap) return;
    const int step = TutorialMap::currentStep;
    if (step != 1 && step != 2) return;
    // Cleared before anything else happens, so a second tap does not run the step again.
    TutorialMap::isTutorialMap = false;
    TutorialMap* tutorial = TutorialMap::instance.get();
    // Step 2 also has to be recorded as finished. Without a tutorial object the flag goes straight
    // into the store.
    if (step == 2) {
        if (tutorial)
            tutorial->FinishTutorial("TutorialMap2");
        else
            state::store().setInt("TutorialMap2", 1);
    }
    if (tutorial && static_cast<std::size_t>(step) < tutorial->Tutorial.size())
        show(tutorial->Tutorial[static_cast<std::size_t>(step)], false);
}

void DragSelectLevel::pulse() {
    // Without a button image the whole object pulses instead.
    engine::Object* target = imageButton ? &imageButton->object() : &object();
    auto& tweens = world().tweens();
    // The return tween is made first because it is handed to the growing one as its follow-up: 0.2
    // s up to 1.2, then 0.2 s back to 1.
    const engine::Tween back = tweens.scaleTo(*target, engine::Vec3::one(), kPulseTime);
    tweens.scaleTo(*target, engine::Vec3::one() * kPulseScale, kPulseTime).then(back);
}

void DragSelectLevel::ClickButton() {
    const Mode mode = currentMapMode();
    // Runs before the lock check, so even a tap on a locked button completes the tutorial step.
    if (mode == Mode::Main) mapTutorialStep();
    if (!unlock && !GameSetting::unlock_aLl_level) return;
    LoadData* map = LoadData::instance.get();
    // The map is already on its way to a level: a second tap would open a second one.
    if (map && map->leaving()) return;
    pulse();
    SoundManager::instance(world()).SoundButtonClick();
    // With no hearts the tap leaves the level number alone and only records which level was
    // wanted.
    if (GameConstan::GetHeart() == 0) {
        GameConstan::whenNoheart = true;
        GameConstan::LevelUnlockWhenNoHeart = idLevel;
        return;
    }
    // A reference to the mode's own static, so the assignment below changes shared state. The old
    // value is kept for the failure path.
    int& levelNumber = GameSetting::levelNumber(mode);
    const int before = levelNumber;
    levelNumber = idLevel;
    // The array position plus one is the booster number: a match at position 2 sets the start key
    // of booster 3.
    for (std::size_t i = 0; i < kBoosterLevels.size(); ++i)
        if (GameSetting::Num_Levels == kBoosterLevels[i])
            state::store().setInt(keys::startBoost(int(i) + 1), 1);
    LevelScreen::numberStar = numberStar;
    if (!map || !map->showLevelScreen(mode, idLevel)) {
        engine::log::error("level button ", idLevel, ": the level has no table rows; the tap opens nothing");
        levelNumber = before;
        return;
    }
    // Reached only after the level screen opened, so the map pointer is not null here.
    setCookTimeDefaults(map->tablesFolder);
}

// Takes the mode from the caller instead of the map's flags. It has no tutorial step, pulse or
// booster keys, does not test whether the map is already leaving, and with no hearts it returns
// without recording the level.
void DragSelectLevel::autoClick(Mode mode) {
    if (!unlock && !GameSetting::unlock_aLl_level) return;
    SoundManager::instance(world()).SoundButtonClick();
    if (GameConstan::GetHeart() == 0) return;
    LoadData* map = LoadData::instance.get();
    int& levelNumber = GameSetting::levelNumber(mode);
    const int before = levelNumber;
    levelNumber = idLevel;
    LevelScreen::numberStar = numberStar;
    if (!map || !map->showLevelScreen(mode, idLevel)) {
        engine::log::error("level button ", idLevel, ": the level has no table rows; it is not reopened");
        levelNumber = before;
    }
}

void DragSelectLevel::DeactivateAnimations() {
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
    engine::Object* marker = keyMarker.get();
    if (!marker) return;
    if (auto* a = marker->get<engine::Animator>()) a->setEnabled(false);
    // The effects are expected as the marker's second child; its first two children are switched
    // off, and absent ones are skipped.
    if (engine::Object* effects = marker->child(1))
        for (std::size_t i = 0; i < 2; ++i)
            if (engine::Object* e = effects->child(i)) e->setActive(false);
}

// A locked level 7 with no stars reads "level=7 stars=0 locked".
std::string DragSelectLevel::describe() const {
    std::string out = "level=" + std::to_string(idLevel) + " stars=" + std::to_string(numberStar);
    if (!unlock) out += " locked";
    return out;
}

}  // namespace game
