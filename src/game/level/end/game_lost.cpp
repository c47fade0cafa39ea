// Lose screen: goal text and bar, consolation coins, the condition rows and the three ways on.
#include "game/level/end/game_lost.h"

#include <array>

#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchens/mode_rows.h"
#include "game/level/end/level_end_services.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/top_bar.h"
#include "game/level/level_flags.h"
#include "game/map/scene_numbers.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {

namespace {

// Like the other helpers here, it skips an object that is not there, so callers pass screen
// references without testing them.
void tint(const engine::Ref<engine::Image>& image, engine::Color colour) {
    if (engine::Image* i = image.get()) i->color = colour;
}

void setIcon(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.get()) i->sprite = sprite;
}

// The text of a mark: child 0 of the mark object.
void setMarkText(const engine::Ref<engine::Object>& mark, std::string_view key) {
    engine::Object* o = mark.get();
    engine::Object* child = o ? o->child(0) : nullptr;
    if (auto* text = child ? child->get<engine::Text>() : nullptr) text->setLocalizationKey(std::string(key));
}

// The missed goal in words, with how far the player got: "Goal missed: 85 of 120 coins".
void setMissedGoal(const engine::Ref<engine::Object>& mark, Measure measure, int value, int goal) {
    engine::Object* o = mark.get();
    engine::Object* child = o ? o->child(0) : nullptr;
    auto* text = child ? child->get<engine::Text>() : nullptr;
    if (!text) return;
    // Coins is the fallback wording for a measure that is neither likes nor dishes.
    const char* key = measure == Measure::Likes    ? "UI.Lost.MissedLikes"
                      : measure == Measure::Dishes ? "UI.Lost.MissedDishes"
                                                   : "UI.Lost.MissedCoins";
    text->setLocalized(key, {std::to_string(value), std::to_string(goal)});
}

// The rows of one finish type. A null icon member leaves the screen's icon as it is.
struct RowSpec {
    std::string GameLost::*row1 = nullptr;
    std::string GameLost::*row2 = nullptr;
    std::string_view broken, kept;
};

// Must agree with finishRule. ShowIamge dereferences row1 untested for a rule without a fail
// condition, and row2 untested for a rule with one, so a new valid type needs its entry here. The
// returned views point at string literals, so they stay valid after the return.
RowSpec rowsOf(int finishType) {
    constexpr std::string_view kAngry = "UI.Tag.Lost.CustomerLost", kNotAngry = "UI.Tag.Lost.CustomerNotLost",
                               kBurn = "UI.Tag.Lost.BurnLost", kNoBurn = "UI.Tag.Lost.BurnNotLost",
                               kTrash = "UI.Tag.Lost.TrashLost", kNoTrash = "UI.Tag.Lost.TrashNotLost";
    using G = GameLost;
    switch (finishType) {
        case 1:
        case 2:
            return {&G::icoCoin, nullptr, {}, {}};
        case 3:
        case 10:
            return {&G::icoHeart, nullptr, {}, {}};
        case 4:
            return {&G::icoDish, nullptr, {}, {}};
        case 5:
            // The one listed type without a goal icon, which is why ShowIamge tests row1 before
            // using it in the two-row case.
            return {nullptr, &G::icoAngry, kAngry, kNotAngry};
        case 6:
        case 11:
            return {&G::icoCoin, &G::icoNoFire, kBurn, kNoBurn};
        case 7:
            return {&G::timerIco, &G::icoNoTrash, kTrash, kNoTrash};
        case 8:
            return {&G::icoCoin, &G::icoAngry, kAngry, kNotAngry};
        case 9:
            return {&G::icoCoin, &G::icoNoTrash, kTrash, kNoTrash};
        case 12:
            return {&G::icoDish, &G::icoNoTrash, kTrash, kNoTrash};
        case 13:
            return {&G::icoHeart, &G::icoAngry, kAngry, kNotAngry};
        case 14:
            return {&G::icoDish, &G::icoAngry, kAngry, kNotAngry};
        case 15:
            return {&G::icoHeart, &G::icoNoTrash, kTrash, kNoTrash};
        default:
            return {};
    }
}

}  // namespace

// Integer division rounds down: 101 coins pay 101 at level 300, 50 at level 301 and 33 at level
// 501. Small sums can vanish, as 4 coins above level 1000 pay 0.
int consolationCoins(int mainLevel, int coins) noexcept {
    if (coins < 1) return 0;
    if (mainLevel <= 300) return coins;
    if (mainLevel <= 500) return coins / 2;
    if (mainLevel <= 700) return coins / 3;
    if (mainLevel <= 1000) return coins / 4;
    return coins / 5;
}

void resetEventRun(Mode mode) {
    // The main game and the infinity mode keep their progress, which lets BackMap call this for
    // whatever mode was played.
    if (mode == Mode::Main || mode == Mode::Infinity) return;
    auto& store = state::store();
    // The level number is held both in memory and in the store, and both go back to 1 so that they
    // agree.
    GameSetting::levelNumber(mode) = 1;
    store.setInt(keys::modeLevels(mode), 1);
    // The keys are deleted rather than set to 0 because the win screen's Mission uses the presence
    // of a star key to tell a first three-star win from a repeat.
    for (int level = 1; level <= 31; ++level) store.deleteKey(keys::modeStar(mode, level));
    // As with the level number, the stored count is dropped and the counter and unlock flags in
    // memory are cleared with it.
    const ModeCollectible collectible = modeRecord(mode).collectible;
    if (collectible == ModeCollectible::Snowflakes) {
        store.deleteKey(keys::kNrCurrentSnowflake);
        GameConstan::nrCurrentSnowflake = 0;
        GameConstan::unlockedSnowflake.fill(false);
    } else if (collectible == ModeCollectible::Eggs) {
        store.deleteKey(keys::kNrCurrentEggs);
        GameConstan::nrCurrentEggs = 0;
        GameConstan::unlockedEggs.fill(false);
    }
}

Mode GameLost::mode() const {
    return levelMode();
}

std::string GameLost::GetMissionType() const {
    switch (finishRule(GameSetting::isFinish).measure) {
        case Measure::Likes:
            return "NrLikes";
        case Measure::Dishes:
            return "NrDishes";
        case Measure::Coins:
            break;
    }
    return "Gold";
}

int GameLost::GetCurrentStat() const {
    return measuredValue(GameSetting::isFinish);
}

int GameLost::GetCorrectGoal() const {
    const Mode m = mode();
    return correctGoal(m, GameSetting::levelNumber(m));
}

// Uses the main level number even when an event was lost, so the share kept depends on main
// progress and not on the event's level.
int GameLost::GetCoinsPrize() const {
    return consolationCoins(GameSetting::Num_Levels, GameSetting::Current_Coins);
}

// Fills the screen and pays the consolation coins. The guard at the top keeps a second show from
// paying again and from counting the loss twice.
void GameLost::onShow() {
    if (shownOnce_) return;
    shownOnce_ = true;
    level_end::hooks().Sound_Lose();
    intance = engine::Ref<GameLost>(*this);
    // Negative coins are raised to 0 before the prize is worked out and before the later reads of
    // the amount.
    if (GameSetting::Current_Coins < 1) GameSetting::Current_Coins = 0;
    // Value and goal feed both the text and the bar: 85 of 120 is written as 85/120 and fills the
    // bar to about 0.71.
    const int value = GetCurrentStat();
    const int goal = GetCorrectGoal();
    if (engine::Text* t = txtConis.get()) t->text = std::to_string(value) + "/" + std::to_string(goal);
    const int prize = GetCoinsPrize();
    if (engine::Text* t = lostRewards.get()) t->setLocalized("UI.Lost.CoinsKept", {std::to_string(prize)});
    GameConstan::AddCoin(prize);
    // A goal of 0 has nothing left to reach: the bar shows full.
    if (engine::Image* bar = LoadBar.get())
        bar->setFill(goal > 0 ? static_cast<float>(value) / static_cast<float>(goal) : 1.0f);
    if (engine::AudioSource* source = audio.get()) source->setVolume(SettingSoundMusic::volumeSound);
    // The loss counter is raised before the save so that the save includes it.
    state::addStored(keys::kIndexGameLost, 1);
    state::store().save();
    ShowIamge();
    if (GameManage* gm = GameManage::instance.get()) {
        gm->_StateGame = true;
        gm->ActualFreezeEverything();
    }
}

// Acts on the first frame only. Replay and BackMap set the state back to isPlaying while this
// screen may still be up, and a repeated check would turn that into isGameover again.
void GameLost::onFrame() {
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    if (GameSetting::_gameState == GameState::isPlaying) GameSetting::_gameState = GameState::isGameover;
}

// The time scale belongs to the world and not to this screen, so hiding or destroying the screen
// puts it back to 1; otherwise a changed speed would carry on without it.
void GameLost::onHide() {
    world().time().timeScale = 1;
}
void GameLost::onDestroy() {
    world().time().timeScale = 1;
}

// The two marks of a row are switched as a pair, so that the missed and met marks never show
// together.
void GameLost::Condition1True() {
    tint(target1bg, colGreen);
    RestaurantCore::show(isError0, false);
    RestaurantCore::show(notErro0, true);
}

void GameLost::Condition1False() {
    tint(target1bg, colRed);
    RestaurantCore::show(isError0, true);
    RestaurantCore::show(notErro0, false);
}

// Changes only the background and leaves both marks as they were, unlike the other two states of
// this row.
void GameLost::Condition1Unfinished() {
    tint(target1bg, colYellow);
}

void GameLost::Condition2True() {
    tint(target2bg, colGreen);
    RestaurantCore::show(isError, false);
    RestaurantCore::show(notErro, true);
}

// Also settles row 1, which Condition2True does not. At 85 of 120 the goal row turns yellow, since
// it was still open when the condition broke; at 120 of 120 it turns green.
void GameLost::Condition2False() {
    tint(target2bg, colRed);
    RestaurantCore::show(isError, true);
    RestaurantCore::show(notErro, false);
    if (GetCurrentStat() < GetCorrectGoal()) {
        Condition1Unfinished();
    } else {
        Condition1True();
    }
}

// Builds the rows from three inputs: the finish rule, the icons and texts of rowsOf, and the
// errorPlay flag. An invalid rule leaves both rows alone, and the thief popup is decided
// separately at the end.
void GameLost::ShowIamge() {
    const int type = GameSetting::isFinish;
    const FinishRule rule = finishRule(type);
    const RowSpec rows = rowsOf(type);
    // Writes into the missed mark before its visibility is decided; the text is seen where
    // Condition1False then shows that mark.
    if (rule.valid) setMissedGoal(isError0, rule.measure, GetCurrentStat(), GetCorrectGoal());
    // A goal with no fail condition can only be lost by missing the goal, so row 2 is hidden and
    // row 1 is shown as missed.
    if (rule.valid && rule.fail == FailCondition::None) {
        RestaurantCore::show(condition2ErrorType, false);
        RestaurantCore::show(condition1ErrorType, true);
        setIcon(condition1Icon, this->*rows.row1);
        Condition1False();
    } else if (rule.valid) {
        RestaurantCore::show(condition2ErrorType, true);
        // The flag tells which of the two was lost. When set, the condition broke and the goal
        // row's mark holder is hidden; when clear, the condition held and the goal was missed.
        if (LevelFlags::data().errorPlay) {
            Condition2False();
            setMarkText(isError, rows.broken);
            RestaurantCore::show(condition1ErrorType, false);
        } else {
            Condition2True();
            setMarkText(notErro, rows.kept);
            RestaurantCore::show(condition1ErrorType, true);
            Condition1False();
        }
        if (rows.row1) setIcon(condition1Icon, this->*rows.row1);
        setIcon(condition2Icon, this->*rows.row2);
    }
    if (LevelFlags::data().thiefServed) RestaurantCore::show(thiefPop, true);
}

// The flags are shared state that outlives the screen. Each of the three ways out calls this, or
// the next loss could report a broken condition or a thief from this one.
void GameLost::clearLossFlags() {
    LevelFlags::data().errorPlay = false;
    LevelFlags::data().thiefServed = false;
}

void GameLost::Replay() {
    LevelEndHooks& hooks = level_end::hooks();
    hooks.SoundButtonClick();
    // Checked before anything is changed, so with no lives left the level, the state and the loss
    // flags stay as they are behind the popup.
    if (GameConstan::GetHeart() < 1) {
        // Without lives the level-lost popup sells them, then replays through this screen.
        if (LostHeart* popup = LostHeart::intance.get()) popup->object().setActive(true);
        return;
    }
    if (GameSetting::_gameState != GameState::isPlaying) GameSetting::_gameState = GameState::isPlaying;
    const Mode m = mode();
    const int level = GameSetting::levelNumber(m);
    // A level whose rows cannot be read again still replays with the parameters it had.
    if (!hooks.loadLevel(m, level))
        engine::log::warn("replaying level ", level, " without reading its rows again");
    // The main game is replayed in the scene already loaded, while an event names its own gameplay
    // scene.
    if (m == Mode::Main) {
        world().reloadScene();
    } else {
        world().loadScene(GameConstan::id_scene_event_gameplay(m));
    }
    world().time().timeScale = 1;
    clearLossFlags();
    if (GameManage* gm = GameManage::instance.get()) gm->ActualUnFreezeEverything();
}

void GameLost::BackMap() {
    GameConstan::ResetBoostersCounter();
    if (GameSetting::_gameState != GameState::isPlaying) GameSetting::_gameState = GameState::isPlaying;
    HeartControl::isHeartAnimation = true;
    GameConstan::comingToMapFrom = "Gameplay";
    // The mode is read once, so the reset and the choice of map scene work from the same value.
    const Mode m = mode();
    resetEventRun(m);
    loadingDay(*this, hierarchyRoot(object()), loadingPrefab, GameConstan::time_run_animation_loading,
               mapSceneAfterLevel(m));
    world().time().timeScale = 1;
    clearLossFlags();
}

// The infinity mode has no upgrade scene of its own here and follows the main level number.
std::optional<int> upgradeSceneAfterLoss(Mode mode, int mainLevel) {
    if (mode == Mode::Main || mode == Mode::Infinity) return scenes::upgradeSceneForLevel(mainLevel);
    return scenes::eventUpgrade(mode);
}

// Loading needs two things: a scene number for the mode, and a scene with that number known to the
// world. If either is absent, no load starts and this screen stays, with boosters and loss flags
// already reset.
void GameLost::OpenUpgrades() {
    GameConstan::ResetBoostersCounter();
    clearLossFlags();
    LevelEndHooks& hooks = level_end::hooks();
    // An event whose upgrade screen is not built (Christmas) only clicks.
    if (const auto scene = upgradeSceneAfterLoss(mode(), GameSetting::Num_Levels);
        scene && world().scenes().byNumber(*scene))
        loadingDay(*this, hierarchyRoot(object()), loadingPrefab, GameConstan::time_run_animation_loading,
                   *scene);
    hooks.SoundButtonClick();
}

}  // namespace game
