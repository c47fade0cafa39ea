// Win screen: the show sequence, the saves of the won level, the star and coin animations and leaving.
#include "game/level/end/game_win.h"

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/end/win_rewards.h"
#include "game/level/game_manage.h"
#include "game/level/hud/gain_text.h"
#include "game/level/hud/top_bar.h"
#include "game/services/promo.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {

namespace {

// The comparison is strict, so a device reporting exactly 3072 MB does not count as big, while one
// reporting 4096 does.
constexpr float kMinDoubleMemoryMB = 3072;

}  // namespace

Mode GameWin::mode() const {
    return levelMode();
}
int GameWin::levelNumber() const {
    return GameSetting::levelNumber(mode());
}

// The device from the state services takes precedence when there is one; the world's device is the
// fallback.
bool GameWin::bigDevice() const {
    const engine::Device* device = state::device();
    const int memory = device ? device->memoryMB() : world().device().memoryMB();
    return static_cast<float>(memory) > kMinDoubleMemoryMB;
}

std::string GameWin::describe() const {
    return "star " + std::to_string(star) + " score " + std::to_string(score);
}

void GameWin::onCreate() {
    // The win fanfare plays on this object as it shows.
    SoundManager::PrepareSound(object());
}

// Starts three timed chains that run side by side: the star animation after 0.7 seconds, the music
// and bonus at once, and the saves in Mission after one second. The guard keeps a repeated show
// from starting them again.
void GameWin::onShow() {
    if (shownOnce_) return;
    shownOnce_ = true;
    GameManage* gm = GameManage::instance.get();
    levelEffects().PauseMusic();
    RestaurantCore::show(btnGreat, false);
    RestaurantCore::show(fireWorkAnimation, true);
    // The tween changes nothing and serves as a 0.7 second timer. The 3 passed on is just an upper
    // limit for the first star; later steps pass the stars really earned.
    world().tweens().value(object(), 0, 1, 0.7f, [](float) {}).onComplete([this] { starAnim(3); });
    level_end::hooks().muteSound();
    if (gm) gm->_StateGame = true;
    // Must come before SoundGameWin, which picks its clip and bonus by the star count, and before
    // the first frame, which picks the button's delay by it.
    applyStarRule();
    SoundGameWin();
    startRoutine(afterShow());
    if (gm) gm->ActualFreezeEverything();
}

void GameWin::onFrame() {
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    // Three stars get a longer wait because each star takes 0.35 seconds of pause and 0.25 of
    // flight. After the opening 0.7 seconds the third lands at about 2.5, ahead of the button at
    // 3.2.
    startRoutine(showNextButton(star == 3 ? 3.2f : 2.7f));
    if (GameSetting::_gameState == GameState::isPlaying) GameSetting::_gameState = GameState::isGameover;
    state::addStored(keys::kIndexGameWin, 1);
}

engine::Routine GameWin::showNextButton(float seconds) {
    co_await engine::waitSeconds(seconds);
    RestaurantCore::show(btnGreat, true);
}

engine::Routine GameWin::afterShow() {
    co_await engine::waitSeconds(1);
    invokeRepeating("sparkleStar", 1, 1.5f, [this] { sparkleStar(); });
    Mission();
}

// The present star count is passed in along with the level's value and thresholds. It runs once on
// show, for sound and timing, and again in EstablishFinishType, just before the saves.
void GameWin::applyStarRule() {
    star = win_rewards::starsFor(GameSetting::isFinish, measuredValue(GameSetting::isFinish),
                                 GameSetting::STAR2, GameSetting::STAR3, star);
}

bool GameWin::IsQuizLevel() const {
    return mode() == Mode::Main && GameConstan::isTriviaLevel(GameSetting::Num_Levels);
}

// The infinity mode never doubles. The main game and the events use separate tests, each with its
// own level number.
bool GameWin::IsDoubleLevel() const {
    const Mode m = mode();
    if (m == Mode::Infinity) return false;
    if (m == Mode::Main) return GameConstan::isDoubleRewardLevel(GameSetting::Num_Levels);
    return GameConstan::isDoubleRewardEventLevel(levelNumber());
}

// Compares addresses and not contents, so the argument has to be one of the three members. A copy
// would match none of them and hide all the endings.
void GameWin::showEnding(const ObjectRef& which) {
    for (const ObjectRef* e : {&ending1, &ending2, &ending3}) RestaurantCore::show(*e, e == &which);
}

// The quiz is tested first, so a level that is both quiz and double shows ending3. A double level
// on a Mac build, or on a device that is not big, gets the plain ending1.
void GameWin::EstablishFinishType() {
    if (IsQuizLevel()) {
        showEnding(ending3);
    } else if (IsDoubleLevel() && GameConstan::buildType != GameConstan::BuildType::Mac && bigDevice()) {
        showEnding(ending2);
    } else {
        showEnding(ending1);
    }
    score = GameSetting::Current_Coins;
    applyStarRule();
    if (star == 3) Earned3StarsBonus();
}

// Saves the won level. The old star key and star count are read before any write, because the
// congratulations and the score difference both depend on what was stored before this win.
void GameWin::Mission() {
    EstablishFinishType();
    const Mode m = mode();
    const int n = levelNumber();
    auto& store = state::store();
    const std::string starKey = keys::modeStar(m, n);
    const bool starKeyExisted = store.hasKey(starKey);
    const int saved = storedStars(m, n);
    const bool main = m == Mode::Main;

    if (star == 3) {
        // A key left by an earlier win counts as existing even if that win earned fewer stars, so
        // the first-try message needs a level with no star key yet.
        if (starKeyExisted) {
            Show3StarsCongrats();
        } else {
            Show3StarsFirstTryCongrats();
        }
    }
    // Stars only go up, and the total score grows by the difference: going from 1 star to 3 adds
    // 2, and a repeat with 2 after 3 changes nothing.
    const auto raiseStars = [&] {
        if (saved >= star) return;
        store.setInt(starKey, star);
        if (main) GameConstan::AddTotalScore(star - saved);
    };
    const std::string_view progressKey = keys::modeLevels(m);
    // Saturating, so the largest level number cannot overflow to a negative one and spoil the
    // comparison below.
    const int next = state::saturatingAdd(n, 1);
    // True only when this win opens new ground. With 12 stored, winning level 12 gives 13 and
    // moves on, while replaying level 5 gives 6 and can only raise stars.
    if (store.getInt(progressKey, main ? 1 : 0) < next) {
        if (main) {
            GameConstan::SetCurrentLevelUnlocked(next);
            // One point for the first clear, on top of the stars: a new main level won with three
            // stars adds 4 in total when none were saved.
            GameConstan::AddTotalScore(1);
            GameConstan::PlayfabSendUserData(keys::kLevels, std::to_string(store.getInt(keys::kLevels, 1)));
        } else {
            store.setInt(progressKey, next);
        }
        // Comes before the save so that the stars are stored together with the new progress.
        raiseStars();
        if (m != Mode::Infinity) store.setInt(keys::modeOpenNewLevel(m), 1);
        store.save();
    } else {
        raiseStars();
    }
    if (m != Mode::Infinity) {
        const std::string highKey = keys::modeHighScore(m, n);
        if (store.getInt(highKey, 0) < score) store.setInt(highKey, score);
    }
    if (main) {
        GameConstan::FixRareErrorWithUnlockedNextLevel();
        // A three-star win always uploads; otherwise the random draw decides. The draw stands
        // first, so it is made on every main win.
        if (world().random().range(0, 2) == 0 || star == 3) {
            GameConstan::ResetLvlDataForPlayfab();
            startRoutine(uploadLevels());
        }
    }
}

engine::Routine GameWin::uploadLevels() {
    co_await engine::waitSeconds(1);
    GameConstan::SaveLvlPlayfab();
}

// Needs star to be settled. The last branch takes every count other than 1 and 2, and keeps the
// clip set at the top.
void GameWin::SoundGameWin() {
    const char* clip = "Music/gamewin_3";
    if (star == 1) {
        clip = "Music/gamewin_1";
        RestaurantCore::show(bonus0, true);
    } else if (star == 2) {
        clip = "Music/gamewin_2";
        Bonus2Stars();
    } else {
        Bonus3Stars();
    }
    SoundManager::PlaySound(object(), clip);
    if (engine::AudioSource* source = audio.get()) {
        source->setVolume(SettingSoundMusic::volumeSound);
        if (!soundWin.empty()) source->playOneShot(soundWin, 2);
        if (!soundCrowdWin.empty()) source->playOneShot(soundCrowdWin, 1);
    }
}

// One step of a loop that runs through timers. With 2 stars earned, starAnim(3) lands the first,
// starAnim(2) lands the second, and the next starAnim(2) finds the count reached and starts the
// coin text. The landStar it still schedules then returns at once.
void GameWin::starAnim(int c) {
    if (i == c) animText();
    invoke("starAnim", 0.35f, [this, c] { landStar(c); });
}

void GameWin::landStar(int c) {
    if (i >= c) return;
    engine::Object* holder =
        i < static_cast<int>(imgStar.size()) ? imgStar[static_cast<std::size_t>(i)].get() : nullptr;
    engine::Object* gold = holder ? holder->child(0) : nullptr;
    if (!gold) {
        engine::log::warn("win screen has no gold star ", i, "; counting it landed");
        // The missing star is still counted, because otherwise the chain would stop here and the
        // coin text would never start.
        ++i;
        starAnim(star);
        return;
    }
    gold->setActive(true);
    // The resting height is read before the star is lifted by 130, as it is the height the tween
    // brings it back to.
    const float place = gold->localPosition.y;
    gold->localPosition.y = place + 130;
    auto& tweens = world().tweens();
    const int turns = world().random().range(0, 2) == 0 ? 2 : -2;
    tweens.rotateTurns(*gold, turns, 0.25f);
    // A handle and not a raw pointer, since the star may be gone when the tween ends. The count
    // and the next step go on even then.
    engine::Ref<engine::Object> landed(*gold);
    tweens.moveLocalY(*gold, place, 0.25f).onComplete([this, landed] {
        ++i;
        if (engine::Object* g = landed.get(); g && !particalStar.empty())
            world().pool().spawn(particalStar, g->parent() ? g->parent() : g, g->position());
        starAnim(star);
    });
}

void GameWin::animText() {
    if (engine::Text* t = txtCoins.get()) t->object().setActive(true);
    score = GameSetting::Current_Coins;
    // The lambda runs for a second after this method returns, so it holds its own copy of the
    // handle and looks the text up at each step.
    TextRef text = txtCoins;
    world().tweens().value(object(), 0, static_cast<float>(score), 1, [text](float v) {
        if (engine::Text* t = text.get()) t->text = plusAmount(static_cast<int>(v));
    });
}

// One turn lasts from 0.5 to 1.75 seconds. Within it the sparkle grows to 1.5 until 1.125, and the
// second scale tween starts exactly then and shrinks it to 0.5.
void GameWin::sparkleStar() {
    engine::Object* sparkle = littleStar.get();
    if (!sparkle) return;
    auto& tweens = world().tweens();
    tweens.rotateTurns(*sparkle, -1, 1.25f).delay(0.5f);
    tweens.scaleTo(*sparkle, engine::Vec3::one() * 1.5f, 0.625f).delay(0.5f);
    tweens.scaleTo(*sparkle, engine::Vec3::one() * 0.5f, 0.625f).delay(1.125f);
}

// The name has to match the one given to invokeRepeating in afterShow, or the sparkle would go on.
void GameWin::onCompletedAnim() {
    cancelInvoke("sparkleStar");
}

void GameWin::GameWinNext() {
    LeaveLevel();
    GameConstan::ResetBoostersCounter();
}

void GameWin::QuizBut() {
    RestaurantCore::show(quizPanel, true);
    if (engine::Object* e = ending3.get())
        if (engine::Object* button = e->child(1)) button->setActive(false);
}

void GameWin::FbShareButClicked() {
    if (auto* share = object().get<FacebookScript>())
        share->FacebookSharefeed(GameSetting::Num_Levels, GameSetting::Current_Coins);
}

// Reached from both GameWinNext and the congratulation popup. The guard is what keeps the level's
// coins from being added twice and the map from being loaded twice.
void GameWin::LeaveLevel() {
    if (left_) return;
    left_ = true;
    if (engine::AudioSource* source = audio.get()) source->playOneShot("Music/loading_screen", 1);
    if (GameSetting::_gameState == GameState::isGameover) GameSetting::_gameState = GameState::isPlaying;
    GameManage* gm = GameManage::instance.get();
    if (gm) gm->_StateGame = false;
    GameConstan::AddCoin(GameSetting::Current_Coins);
    GameConstan::comingToMapFrom = "Gameplay";
    // The screen's own overlay wins; the level's is used only when that one is empty and a
    // GameManage exists.
    const std::string& overlay = loadingPrefab.empty() && gm ? gm->loadingPrefab : loadingPrefab;
    loadingDay(*this, hierarchyRoot(object()), overlay, GameConstan::time_run_animation_loading,
               mapSceneAfterLevel(mode()));
}

// Closes the popup, and also leaves the level if the win screen is showing behind it. With no
// level or no win screen showing, it only closes. The shrink runs in real time, so the world's
// time scale does not hold it up.
void Congratualation::btn_great() {
    level_end::hooks().SoundButtonClosed();
    engine::Ref<engine::Object> self(object());
    world()
        .tweens()
        .scaleTo(object(), engine::Vec3{}, 0.2f)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([self] {
            if (engine::Object* o = self.get()) o->setActive(false);
        });
    GameManage* gm = GameManage::instance.get();
    if (!gm || !gm->restaurantCore) return;
    const auto& screen = gm->restaurantCore->_gameWin;
    if (!RestaurantCore::isShowing(screen)) return;
    if (auto* win = screen->get<GameWin>()) win->LeaveLevel();
}

}  // namespace game
