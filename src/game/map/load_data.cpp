// Map arrival: the saved progress into the map's buttons, scroll and popups, in a fixed order.
#include "game/map/load_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/map/drag_select_level.h"
#include "game/map/level_path.h"
#include "game/map/world_table.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/level_bands.h"
#include "game/state/level_tables.h"
#include "game/state/station_levels.h"
#include "game/state/upgrade_tables.h"
#include "game/upgrades/upgrade_manage.h"

namespace game {
namespace {

// Brings a map scene in line with the save when it starts. onStart runs the main-map or the event
// arrival, then the steps both share. On the main map the highest unlocked level is read once and
// passed on to the button colours, scroll target, hints and tutorial flags. Restaurant and key
// flags are copied from the store into GameConstan, where the road and button code reads them, so
// the restaurants must be loaded before the road is cut at the first closed gate.
platform::Store& store() {
    return state::store();
}

constexpr auto& show = engine::setShown;

// Highest unlocked level; a broken save reads as the nearest level the map knows.
int highestUnlocked() {
    // The upper bound is one past the last level, the value of a finished map. A stored -5 reads
    // as 0.
    return std::clamp(store().getInt(keys::kLevels, 0), 0, kLevelCount + 1);
}

// How far in from the view's left edge a later world's first level stands at the road's start.
constexpr float kWorldStartMargin = 300;

// Numbers outside the list count as closed, so callers may ask about the neighbour of any
// restaurant.
bool restaurantOpen(int n) {
    const auto& open = GameConstan::unlockedRestaurant;
    return n >= 0 && n < static_cast<int>(open.size()) && open[static_cast<std::size_t>(n)];
}

}  // namespace

// ---- Rules ----

int upgradeButtonFrom(int restaurant) noexcept {
    // The result is a level to get past: upgradeButtons shows the button only when the highest
    // unlocked level is greater. The -1 therefore makes ungated restaurants show theirs as soon as
    // the tutorial's level is unlocked.
    return opensWithoutGate(restaurant) ? GameConstan::levelTutorialUpgrade - 1 : levelRestaurant(restaurant);
}

bool isFiveLevelsLeft(int level) noexcept {
    const int restaurant = restaurantOfLevel(level);
    // The last level minus 4 leaves five to play, this one included: in a restaurant ending at
    // level 40 it is level 36, with 36 to 40 still ahead.
    return level >= 1 && hasNextRestaurant(restaurant) && level == lastLevelOf(restaurant) - 4;
}

bool skipsNewLevelEffect(int level) noexcept {
    if (level == 2) return true;
    for (int world = 2; world < kWorldCount; ++world)
        if (level == levelRestaurant(firstRestaurantOfWorld(world))) return true;
    return false;
}

// Starts at 2, so entries 0 and 1 keep the values they already have.
void loadUnlockedRestaurants() {
    auto& open = GameConstan::unlockedRestaurant;
    for (int n = 2; n < static_cast<int>(open.size()); ++n)
        open[static_cast<std::size_t>(n)] = store().getInt(keys::keyRestaurant(n), 0) == 1;
}

void loadWonKeys() {
    const auto& levels = GameConstan::levelsKey;
    // Entry i of both lists belongs to the same key level, and the loop stops at the shorter one.
    for (std::size_t i = 0; i < levels.size() && i < GameConstan::unlockedKey.size(); ++i)
        GameConstan::unlockedKey[i] = store().getInt(keys::keyUnlocked(levels[i]), 0) == 1;
    GameConstan::nrCurrentKeys = std::max(0, store().getInt(keys::kNrCurrentKeys, 0));
}

// ---- Controller ----

Mode LoadData::mode() const noexcept {
    return modeOfFlags(christmasEvent, easterEvent, halloweenEvent, thanksgivingEvent, springEvent);
}

// On devices at or below the memory limit the level buttons give up their animations before the
// arrival steps run.
void LoadData::onCreate() {
    if (world().device().memoryMB() > kLowMemoryMB) return;
    for (const auto& button : Drag_Level)
        if (button) button->DeactivateAnimations();
}

void LoadData::onStart() {
    instance = engine::Ref<LoadData>(this);
    if (mode() == Mode::Main)
        mainArrival();
    else
        PrepareEventMissions(mode());
    commonArrival();
    // Comes last because the steps before it can scroll the road and switch its buttons on or off.
    if (stageScrollRect) stageScrollRect->cull();
}

void LoadData::mainArrival() {
    InitValue();
    GameConstan::FixRareErrorWithUnlockedNextLevel();
    const int level = highestUnlocked();
    loadUnlockedRestaurants();
    if (store().getBool(keys::kOpenNewLevel)) {
        // Cleared before the effect is placed, so the effect plays for one arrival and not on the
        // next visit.
        store().setBool(keys::kOpenNewLevel, false);
        newLevelEffectOn(level);
    }
    tutorialsBehind(level);
    CheckDatabaseToLoad();
    welcomeBack(level);
    colourButtons(level);
    // Coming back from the upgrade screen reopens the level the player left. The flag is cleared
    // first, so a later arrival does not open it again.
    if (UpgradeVisit::fromUgrade) {
        UpgradeVisit::fromUgrade = false;
        if (DragSelectLevel* b = levelButton(GameSetting::Num_Levels)) b->AutoClickLevel();
    }
    if (DragSelectLevel* target = scrollTarget(level)) scrollTo(*target);
    loadWonKeys();
    // Needs the flags from loadUnlockedRestaurants, and sets the scroll limits after the view has
    // been moved to its target.
    if (!Drag_Level.empty()) CheckUnlockedRestaurantsLevels();
    talkHint(level);
    upgradeButtons();
    updatePopup();
    GameConstan::PlayfabReceiveUserData();
}

void LoadData::commonArrival() {
    if (!store().hasKey(keys::kVibration)) store().setInt(keys::kVibration, 0);
    GameConstan::vibrationOn = store().getInt(keys::kVibration, 0) == 1;
    if (engine::Text* title = mapName.get()) {
        std::string line = std::to_string(MAP_NR);
        // Map 2 gives "#2", two spaces and then its localized name.
        line.insert(0, 1, '#');
        line += "  ";
        line += GetMapName(MAP_NR);
        title->text = std::move(line);
    }
    show(loginMapBut, false);
    show(profileMapBut, false);
    if (GameSetting::Num_Levels > kStatisticFromLevel && world().random().range(0, 20) == 1)
        startRoutine(statisticLater());
}

engine::Routine LoadData::statisticLater() {
    co_await engine::waitSeconds(kStatisticDelay);
    // Num_Levels is read after the wait, so the score sent is the level current at that moment.
    GameConstan::SendPlayfabScore("CurrentLevel", GameSetting::Num_Levels);
}

void LoadData::InitValue() {
    SavedStations::InitValue(MAP_NR);
}

void LoadData::CheckDatabaseToLoad() {
    UpgradeTableLoader(tablesFolder).CheckDatabaseToLoad(upgradeTables);
}

void LoadData::newLevelEffectOn(int level) {
    if (skipsNewLevelEffect(level) || level < 1 || level >= static_cast<int>(Drag_Level.size())) return;
    if (DragSelectLevel* button = levelButton(level)) putNewLevelEffect(*button);
}

void LoadData::putNewLevelEffect(DragSelectLevel& button) {
    engine::Pool& pool = world().pool();
    if (!pool.hasTemplate(newLevelEffect)) return;
    if (engine::Object* fx = pool.spawn(newLevelEffect, &button.object())) {
        fx->localPosition = {};
        fx->localScale = {kNewLevelEffectScale, kNewLevelEffectScale, 1};
        fx->setActive(true);
    }
}

void LoadData::tutorialsBehind(int level) {
    auto done = [](std::string_view key) {
        // Writes only where the value is missing or 0, so any other stored progress stays.
        if (store().getInt(key, 0) == 0) store().setInt(key, 1);
    };
    if (level >= 6)
        for (std::string_view key : {"TutorialUpgrade", "TutorialDay1", "TutorialDay2", "TutorialMap1"})
            done(key);
    // The booster tips: each one's booster opens with it.
    constexpr std::pair<int, int> kBoosters[] = {{7, 1}, {11, 2}, {16, 3}};
    for (const auto& [from, booster] : kBoosters) {
        const std::string key = keys::startBoost(booster);
        // Each booster is judged by itself: at level 12 boosters 1 and 2 are marked and 3 is not.
        // One that is already marked keeps its tutorial flag as stored.
        if (level < from || store().getInt(key, 0) != 0) continue;
        store().setInt(key, 1);
        store().setInt("TutorialBoost" + std::to_string(booster), 1);
    }
}

void LoadData::welcomeBack(int level) {
    if (!welcomeBackMsg) return;
    if (world().random().range(0, 3) == 0 && level > 1) welcomeBackMsg->setActive(true);
}

// Buttons up to the given level are opened and the rest get the lock sprite: with level 5, button
// 5 is open and button 6 locked. On the main map the pass also gives missing keys to three-star
// levels.
void LoadData::colourButtons(int level, Mode m) {
    bool repaired = false;
    for (int v = 1; v <= static_cast<int>(Drag_Level.size()); ++v) {
        DragSelectLevel* b = levelButton(v);
        if (!b) continue;
        engine::Object* starObject = b->star ? &b->star->object() : nullptr;
        if (v > level) {
            if (b->imageButton) b->imageButton->sprite = level_lock;
            if (starObject) starObject->setActive(false);
            b->unlock = false;
            continue;
        }
        b->unlock = true;
        if (starObject) starObject->setActive(true);
        b->numberStar = store().getInt(keys::modeStar(m, v), 0);
        // A star count outside 0 to 3 has no sprite, so the button stays unlocked with the picture
        // it had.
        if (b->numberStar < 0 || b->numberStar > 3) continue;
        if (b->star) b->star->sprite = stars[static_cast<std::size_t>(b->numberStar)];
        // keyRepair stands on the left of the || so that it still runs for later levels once one
        // repair has been made.
        if (b->numberStar == 3 && m == Mode::Main) repaired = keyRepair(v) || repaired;
    }
    // One rebuilt cloud level list and one upload for every key given, however many a broken save lacks.
    if (repaired) {
        GameConstan::ResetLvlDataForPlayfab();
        GameConstan::SaveLvlPlayfab();
    }
    if (engine::Object* marker = currentMarker.get()) {
        DragSelectLevel* current = levelButton(level);
        marker->setActive(current != nullptr);
        // A local position only means the same place under the same parent, so the marker moves
        // only when it and the button share one. Without a button for the level it is hidden.
        if (current && marker->parent() && current->object().parent() == marker->parent())
            marker->localPosition = current->object().localPosition;
    }
}

// A three-star key level whose key the store does not hold: a save restored or written half way.
bool LoadData::keyRepair(int level) {
    // Leaves out levels that carry no key and keys already held, so the return value is true only
    // when a key was given. The caller has already checked the three stars.
    if (GetKeyLevelsIndex(level) == kNoKeyLevel || GameConstan::GetKey(level)) return false;
    engine::log::info("level ", level, " has three stars but no key; the key is given now");
    GameConstan::AddKey(level);
    return true;
}

void LoadData::ClickLevelButton(int level) {
    if (DragSelectLevel* b = levelButton(level)) b->ClickButton();
}

// Levels count from 1 and the list from 0. The number is the map-wide one, so a later world's
// first button is not at index 0. Null means out of range or an unset entry, and callers check for
// it.
DragSelectLevel* LoadData::levelButton(int level) const {
    if (level < 1 || level > static_cast<int>(Drag_Level.size())) return nullptr;
    return Drag_Level[static_cast<std::size_t>(level - 1)].get();
}

// A later world the player has not reached opens at its own first level. Otherwise the target is
// the level after the highest unlocked one, so 7 aims at button 8, and the last button is used
// when there is no such button.
DragSelectLevel* LoadData::scrollTarget(int highestUnlocked) const {
    if (MAP_NR < 1 || MAP_NR > kWorldCount || Drag_Level.empty()) return nullptr;
    if (MAP_NR >= 2) {
        const int first = levelRestaurant(firstRestaurantOfWorld(MAP_NR));
        if (highestUnlocked < first) return levelButton(first);
    }
    if (DragSelectLevel* next = levelButton(highestUnlocked + 1)) return next;
    return Drag_Level.back().get();
}

void LoadData::scrollTo(DragSelectLevel& target) {
    engine::ScrollView* view = stageScrollRect.get();
    engine::Object* content = view ? view->content() : nullptr;
    if (!content) return;
    // The scroll view works in its content's coordinates, so the button's world position is
    // converted first.
    engine::Vec2 at = content->worldToLocal(target.object().position().xy());
    // Desktop and tablet screens are wide: the level sits a quarter in from the left instead.
    if (GameConstan::buildType == GameConstan::BuildType::Mac || GameConstan::isTablet)
        at.x += view->object().size.x / 4;
    view->scrollTo(at);
}

void LoadData::talkHint(int level) {
    if (myTalkPopup && isFiveLevelsLeft(level)) myTalkPopup->setActive(true);
}

void LoadData::upgradeButtons() {
    const int level = highestUnlocked();
    // Entry n belongs to restaurant n, so entry 0 is passed over.
    for (int n = 1; n < static_cast<int>(unlockUpgR.size()); ++n)
        show(unlockUpgR[static_cast<std::size_t>(n)], level > upgradeButtonFrom(n));
    if (store().hasKey(keys::kFbLoggedIn)) show(fbLoginBut, false);
    if (level <= 2) show(butDevoDezer, false);
}

void LoadData::updatePopup() {
    if (!versionUpdatePop) return;
    // Compared before the new version is stored. A first run has no stored version and so does not
    // count as an update.
    const bool older =
        store().hasKey(keys::kVersion) && store().getInt(keys::kVersion, 0) < GameConstan::version;
    store().setInt(keys::kVersion, GameConstan::version);
    if (older) versionUpdatePop->setActive(true);
}

void LoadData::CheckUnlockedRestaurantsLevels() {
    auto showUpTo = [this](int last) {
        for (int v = 1; v <= static_cast<int>(Drag_Level.size()); ++v)
            if (DragSelectLevel* b = levelButton(v)) b->object().setActive(v <= last);
        // The road piece after a level leads to the next one: it goes where that one does.
        if (engine::Object* paths = grid ? grid->findChild("Paths") : nullptr)
            for (std::size_t i = 0; i < paths->childCount(); ++i)
                paths->child(i)->setActive(static_cast<int>(i) + 2 <= last);
    };
    if (!restaurantOpen(2)) showUpTo(lastLevelOf(1));
    // A closed restaurant right after an open one is where the road stops: with 2 open and 3
    // closed it ends at restaurant 2's last level. If several gaps exist, the highest one is
    // applied last and wins. With everything open no call is made and the buttons stay as they
    // are.
    for (int n = 3; n <= kRestaurantCount; ++n)
        if (!restaurantOpen(n) && restaurantOpen(n - 1)) showUpTo(lastLevelOf(n - 1));
    // Entry 41 is the endless mode's gate.
    if (!restaurantOpen(kRestaurantCount + 1) && restaurantOpen(kRestaurantCount)) showUpTo(kLevelCount);
    fitScrollToShownLevels();
}

// The road ends a little after the last level shown, where the next restaurant's gate stands.
void LoadData::fitScrollToShownLevels() {
    engine::ScrollView* view = stageScrollRect.get();
    if (!view) return;
    // A later world's road begins at its own first restaurant, its gate in view; world 1's at level 1.
    float start = 0;
    if (MAP_NR >= 2 && MAP_NR <= kWorldCount)
        if (const DragSelectLevel* first = levelButton(levelRestaurant(firstRestaurantOfWorld(MAP_NR))))
            start = std::max(0.0f,
                             first->object().localPosition.x + view->object().size.x / 2 - kWorldStartMargin);
    // Walks back from the end, so the first active button found is the last level shown. If none
    // is active, the limits stay as they were.
    for (auto it = Drag_Level.rbegin(); it != Drag_Level.rend(); ++it) {
        if (!*it || !(*it)->object().activeSelf()) continue;
        const float end =
            roadScrollEnd((*it)->object().localPosition.x, roadEndMargin, view->object().size.x);
        // On a short road start can lie beyond end; the smaller value keeps the limits in order. A
        // start of 5700 with an end of 5200 pins the view at 5200.
        view->setLimits({std::min(start, end), 0}, {end, 0});
        break;
    }
}

bool LoadData::LoadInfoGameplay(int idLevels, Mode m) {
    return LevelTableLoader(tablesFolder).LoadInfoGameplay(m, idLevels);
}
bool LoadData::LoadTimeCharacterRandom(int idLevels, Mode m) {
    return LevelTableLoader(tablesFolder).LoadTimeCharacterRandom(m, idLevels);
}
bool LoadData::LoadFood(int idLevels, Mode m) {
    return LevelTableLoader(tablesFolder).LoadFood(m, idLevels);
}
int LoadData::TimerCook(int id, int index) {
    return UpgradeTableLoader(tablesFolder).LoadDataUpgrade1(id, index);
}

int LoadData::GetKeyLevelsIndex(int nr) {
    return DragSelectLevel::GetKeyLevelsIndex(nr);
}

std::string LoadData::GetMapName(int mapNr) {
    const std::string_view key = mapNameKey(mapNr);
    // A map number without a name key gives an empty name and skips the text lookup.
    return key.empty() ? std::string() : engine::Text::localized(key);
}

}  // namespace game
