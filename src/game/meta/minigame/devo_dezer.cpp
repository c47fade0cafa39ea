// The round on its scene.
#include "game/meta/minigame/devo_dezer.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/map/popup_tween.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/meta/minigame/block_spawner.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Runs one round of the mini game on its scene: it picks the level and prize, prepares the board,
// counts the touches handed to TakeTouch and closes with a won or lost popup. round_ holds the
// counts and the outcome, and the texts are refreshed from it after each touch that counts. Once
// the outcome is no longer Playing, gamePaused stops further counting and a delayed routine grants
// the prize and shows the popup. Retry and BackToMap both go through leave, which lets one scene
// change run at a time.
void setText(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

void DevoDezer::onStart() {
    bindButtons();
    startRound();
}

void DevoDezer::bindButtons() {
    const engine::Ref<DevoDezer> self(this);
    auto bind = [&](const engine::Ref<engine::Object>& holder, void (DevoDezer::*handler)()) {
        if (auto* button = holder ? holder->get<engine::Button>() : nullptr)
            button->addListener([self, handler] {
                // The reference is checked at each press, so a press does nothing once it no
                // longer leads to a round.
                if (DevoDezer* round = self.get()) (round->*handler)();
            });
    };
    bind(retryButton, &DevoDezer::Retry);
    for (const auto& back : backButtons) bind(back, &DevoDezer::BackToMap);
}

void DevoDezer::startRound() {
    prizeType = std::clamp(GameConstan::devoDezerPrizeNr, 0, minigame::kPrizeTypes - 1);
    // A record is added so that levels is at least 1 and the lookup below has an entry to read.
    if (blastData.empty()) {
        engine::log::warn("mini game ", object().path(), " has no level records; playing an empty one");
        blastData.push_back({1, {}, 0});
    }
    // The level number the entry stored, held to the records the scene has.
    const int levels = static_cast<int>(blastData.size());
    const platform::Store& store = state::store();
    // The stored number counts from 1 and levelId from 0: a level read as 3 uses blastData[2], and
    // describe adds the 1 back.
    levelId = store.hasKey(keys::kDevoDezerLvl) ? state::readIndex(keys::kDevoDezerLvl, 1, 1, levels) - 1 : 0;
    const BlastData& level = blastData[static_cast<std::size_t>(levelId)];
    round_.start(level);
    gamePaused = false;
    for (std::size_t c = 1; c < scoreVar.size(); ++c) {
        engine::Text* text = scoreVar[c].get();
        if (!text) continue;
        const bool goal = level.goals[c] > 0;
        // The whole panel of a colour without a goal is hidden; showCounts later skips such texts
        // because they are inactive in the hierarchy.
        if (engine::Object* panel = text->object().parent()) panel->setActive(goal);
        if (goal) text->text = std::to_string(round_.scores()[c]);
    }
    setText(moveVar, round_.movesNr());
    if (wonPopup) wonPopup->setActive(false);
    if (lostPopup) lostPopup->setActive(false);
    if (BlockSpawner* board = blockSpawner.get()) {
        // The board must be filled before corrupting: corrupt picks among the colour bricks
        // present and ends the game when it finds none.
        board->StartBoard();
        if (level.corrupted > 0) board->Corrupt(level.corrupted);
    }
}

void DevoDezer::showCounts() {
    setText(scoreVar[0], round_.scores()[0]);
    for (std::size_t c = 1; c < scoreVar.size(); ++c)
        if (engine::Text* text = scoreVar[c].get(); text && text->object().activeInHierarchy())
            text->text = std::to_string(round_.scores()[c]);
    setText(moveVar, round_.movesNr());
}

void DevoDezer::TakeTouch(const minigame::TouchResult& touch) {
    // taken is true only when a move was spent, so refused touches, a lone brick included, leave
    // the counts as they are.
    if (gamePaused || !touch.taken()) return;
    const minigame::Outcome outcome = round_.take(touch);
    showCounts();
    if (outcome == minigame::Outcome::Playing) return;
    // Set before the routine starts, so touches during the delay can't change the outcome or start
    // a second popup.
    gamePaused = true;
    startRoutine(DelayPopup(kPopupDelay, outcome == minigame::Outcome::Won ? 1 : 2));
}

engine::Routine DevoDezer::DelayPopup(float time, int tip) {
    co_await engine::waitSeconds(time);
    engine::Object* popup = (tip == 1 ? wonPopup : lostPopup).get();
    if (popup && !popup->activeSelf()) {
        // The prize is set first so the popup opens with its icon and amount filled in. A popup
        // that is already active skips this branch, and with it a second grant.
        if (tip == 1) SetPrize();
        // In front of the board and the counters.
        popup->setAsLastSibling();
        popup->setActive(true);
        growPopup(*popup, engine::Vec3::one());
        if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
    } else if (!popup && tip == 1) {
        SetPrize();
    }
    co_await engine::nextFrame();
}

void DevoDezer::SetPrize() {
    const minigame::Prize& prize = minigame::prizeOf(prizeType);
    // A missing icon only leaves the picture unchanged; the grant below does not depend on it.
    if (wonPrizeIco && static_cast<std::size_t>(prizeType) < prizesIcons.size())
        wonPrizeIco->sprite = prizesIcons[static_cast<std::size_t>(prizeType)];
    prize.grant(prize.amount);
    ++prizesGranted_;
    setText(wonPrizeNr, prize.amount);
}

void DevoDezer::Retry() {
    // Only a lost round can be retried; a press while playing or after a win is ignored.
    if (round_.outcome() != minigame::Outcome::Lost) return;
    leave(scenes::kMiniGame);
}

void DevoDezer::BackToMap() {
    // Progress is saved before the scene change is requested.
    state::store().save();
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
    GameConstan::comingToMapFrom = "DevoDezer";
    leave(scenes::currentWorldMap());
}

void DevoDezer::leave(int scene) {
    // One scene change, however often the buttons are pressed while it waits.
    if (leaving_.running()) return;
    engine::Object* parent = canvas ? canvas.get() : &object();
    leaving_ = loadingDay(*this, *parent, kSceneLoadDelay, scene, OverlayTiming::AtOnce);
}

std::string DevoDezer::describe() const {
    const auto& s = round_.scores();
    std::string line = "level=" + std::to_string(levelId + 1) + " moves=" + std::to_string(round_.movesNr()) +
                       " points=" + std::to_string(s[0]) + " left=";
    // Entry 0 holds the points, already written above, so the list of what is left starts at
    // colour 1.
    for (std::size_t c = 1; c < s.size(); ++c) {
        if (c > 1) line += ',';
        line += std::to_string(s[c]);
    }
    if (gamePaused) line += round_.outcome() == minigame::Outcome::Won ? " won" : " lost";
    return line;
}

}  // namespace game
