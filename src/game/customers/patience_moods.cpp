// The customer's mood step: hello and angry voices, the four mood bands, the cupcake hint, the time-out,
// the patience clock, the cupcake restore and the eating sound.
#include <array>

#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/patience.h"
#include "game/customers/player_controller.h"
#include "game/level/game_manage.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {

float PlayerController::GetTotalTimePatience() const {
    return totalPatience(GameSetting::TIME_CUS, isThief);
}

bool PlayerController::PatienceSpent(int percentage, int percentage2) const {
    // Neighbouring bands overlap by up to a second. With a total of 40, the band 1 to 30 ends at
    // 13 seconds while 30 to 50 already starts after 12.
    return patienceSpent(_timeLeft, GetTotalTimePatience(), percentage, percentage2);
}

void PlayerController::setMood(bool s1, bool s2, bool s3, bool s4) {
    setAnim("State1", s1);
    setAnim("State2", s2);
    setAnim("State3", s3);
    setAnim("State4", s4);
}

// Called for each served dish and for a cupcake. The clock restarts at once, but the bar is only
// asked to refill and does so in its own next onFrame.
void PlayerController::resetPatience() {
    if (CountTimeOrder* b = bar()) b->ResetTime = true;
    _timeLeft = 0;
    setMood(false, false, false, false);
    if (engine::Animator* a = anim.get()) a->setTrigger("isState5");
}

void PlayerController::Reactions() {
    const CharSounds* sounds = object().get<CharSounds>();
    if (!isSound_hello) {
        // Draws 0 or 1. A 0 settles the greeting with an empty clip, a 1 plays the hello if there
        // is one. On a 1 without a clip nothing is settled and the next frame draws again. The
        // condition below also ensures that sounds is not null when r is 1.
        const int r = world().random().range(0, 2);
        const bool hasHello = sounds && !sounds->sound_hello1.empty();
        if (r == 0 || hasHello) {
            static const std::string silence;
            playVoice(r == 1 ? sounds->sound_hello1 : silence);
            isSound_hello = true;
        }
    }
    if (hideOrderBanner) {
        LeaveMovement();
        return;
    }
    // Stands apart from the chain below, so both can act in the overlapping second. The later one
    // wins: with a total of 40, at 12.5 seconds State1 ends up true and State2 false.
    if (PatienceSpent(1, 30)) {
        setAnim("State1", false);
        setAnim("State2", true);
    }
    if (PatienceSpent(30, 50)) {
        setAnim("State1", true);
        setAnim("State2", false);
    } else if (PatienceSpent(50, 70)) {
        setAnim("State2", false);
        setAnim("State3", true);
    } else if (PatienceSpent(70, 100) && !isOrderDone) {
        lastBand();
    }
    // A finished order is never timed out: it takes the branch below and leaves happily, even if
    // the patience has run out meanwhile.
    if (_timeLeft >= GetTotalTimePatience() && !isOrderDone && !patienceHeld()) {
        const LevelFlagsData& f = LevelFlags::data();
        // In restaurant 1's tutorial and after the game is over, the customer just keeps waiting.
        if (f.tutorialRunning || GameSetting::_gameState == GameState::isGameover) return;
        timeOut();
    } else if (isOrderDone) {
        leave(true);
    }
    // The clock moves on after the bands were judged, so they see the time up to the previous
    // frame. The hideOrderBanner test keeps the zero that leave has just set.
    const LevelFlagsData& f = LevelFlags::data();
    if (GameSetting::_gameState == GameState::isPlaying && !f.tutorialRunning && !f.tutorialRes2Running &&
        !patienceHeld() && !hideOrderBanner)
        _timeLeft += world().time().deltaTime;
    // Either leave call above may have set the flag in this frame, and the walk out then starts
    // without waiting for the next one.
    if (hideOrderBanner) LeaveMovement();
}

void PlayerController::lastBand() {
    setAnim("State3", false);
    const CharSounds* sounds = object().get<CharSounds>();
    if (!isSound_angry) {
        // Draws 0 to 3: 0 and 1 each choose an angry clip if it exists, while 2 and 3 keep the
        // clip the voice already has.
        const int r = world().random().range(0, 4);
        engine::AudioSource* voice = characterSound.get();
        if (voice && sounds) {
            if (r == 0 && !sounds->sound_angry1.empty()) voice->clip = sounds->sound_angry1;
            if (r == 1 && !sounds->sound_angry2.empty()) voice->clip = sounds->sound_angry2;
        }
        isSound_angry = true;
        // Without the first angry clip the voice stays silent, whichever clip was chosen.
        if (voice && sounds && !sounds->sound_angry1.empty()) {
            voice->loop = false;
            voice->setVolume(SettingSoundMusic::volumeSound);
            voice->play();
        }
    }
    // Reactions calls this in each frame of the last band. The flag lets the rest through once, so
    // the hint and the cupcake animation do not restart every frame.
    if (setAim) return;
    setAnim("State4", true);
    setAim = true;
    if (fireEff) fireEffAppeared = true;
    CustomerNeighbours& n = hooks();
    if (n.cupcakesOwned() < 1 || GameSetting::Num_Levels < 11) return;
    const bool mac = GameConstan::buildType == GameConstan::BuildType::Mac;
    const std::string_view used = mac ? keys::kCupcakeSpacebarUsed : keys::kCupcakeUsed;
    // The key decides only about the hint; the animation plays whether or not a cupcake was used
    // before.
    if (!state::store().hasKey(used)) n.showCupcakeHint(mac);
    n.playCupcakeAnimation();
}

void PlayerController::timeOut() {
    hungry = true;
    for (const char* id : {"22", "23", "24"}) GameConstan::AchievementsUpdate(id, 1);
    // A thief who runs out of patience does not lose the level, whatever the finish type.
    if (angryLosesAtOnce(GameSetting::isFinish) && !isThief) {
        LevelFlags::data().errorPlay = true;
        if (GameManage* gm = Manage(); gm && gm->restaurantCore)
            RestaurantCore::show(gm->restaurantCore->_gameLose, true);
    }
    leave(false);
}

// Restores patience just as a served dish does, but leaves idFood alone, so the order still
// stands.
void PlayerController::cupcakeEat() {
    resetPatience();
    const CharSounds* sounds = object().get<CharSounds>();
    if (sounds && !sounds->sound_eatFood.empty()) playVoice(sounds->sound_eatFood);
}

void PlayerController::PlayConsumeSound(int idFoodInsta) {
    // The draw is 0, 1 or 2, so about one dish in three makes a sound.
    if (world().random().range(0, 3) != 1) return;
    const GameManage* gm = Manage();
    const std::optional<int> drink = drinkDishId(GameSetting::Num_Levels, gm && gm->mode() != Mode::Main);
    const CharSounds* sounds = object().get<CharSounds>();
    engine::AudioSource* voice = characterSound.get();
    if (!sounds || !voice) return;
    // Without a drink id for this level the clip is left as it is.
    if (drink) {
        const std::string& clip = idFoodInsta == *drink ? sounds->sound_drink : sounds->sound_eatFood;
        if (!clip.empty()) voice->clip = clip;
    }
    // Without the eating clip no consume sound plays, drinks included.
    if (sounds->sound_eatFood.empty()) return;
    voice->loop = false;
    voice->setVolume(SettingSoundMusic::volumeSound);
    voice->play();
}

engine::Routine PlayerController::DelayHideBar(float time) {
    co_await engine::waitSeconds(time);
    // The frame is looked up after the wait, so one that has gone in the meantime is simply
    // skipped.
    if (engine::Object* frame = _OrderBanner.get()) frame->setActive(false);
    co_await engine::nextFrame();
}

}  // namespace game
