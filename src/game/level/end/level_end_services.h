// What the win and lose screens need of their neighbours (adverts, the mixer holder, the level loaders,
// sounds, the map's lives display) and the helpers both screens share: the way back to the map, the
// saved stars of the level in play and the delayed scene load.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "game/level/level_hooks.h"
#include "game/services/lives.h"
#include "game/services/reward_popups.h"
#include "game/state/keys.h"
#include "platform/adverts.h"

namespace engine {
class Object;
}

namespace game {

// Neighbours owned by later subsystems. Defaults: the advert controller kept across scenes, no mixer holder,
// the level tables read from the data folder, sounds through the sound service when one exists.
class LevelEndHooks {
  public:
    virtual ~LevelEndHooks() = default;
    // The advert controller kept across scenes exists.
    [[nodiscard]] virtual bool hasAdvertController() const;
    // Sets the pending reward kind and shows the rewarded video; done runs once, later, with whether
    // the reward was handed out (false when the video failed or was closed early).
    virtual void showReward(std::string_view kind, std::function<void(bool rewarded)> done);
    // Turns the mixer's effects volume down to its mute level, when the mixer holder exists.
    virtual void muteSound();
    // The map controller's gameplay, arrival and food loaders for one level of a mode.
    virtual bool loadLevel(Mode mode, int level);
    virtual void SoundButtonClick();
    virtual void SoundButtonClosed();
    virtual void Sound_Lose();
};

namespace level_end {
// Null restores the defaults.
void bind(LevelEndHooks* hooks);
[[nodiscard]] LevelEndHooks& hooks();
}  // namespace level_end

// The win screen's own rewarded video, used when no advert controller exists: it shows the video
// through the game's advert service and answers whether it was watched to the end.
class DoubleRewards : public engine::Component, public platform::AdvertListener {
  public:
    virtual void ShowRewardedVideo(std::function<void(bool rewarded)> done);
    void onStart() override;
    void onDestroy() override;
    void onShowFailure(std::string_view placement, platform::AdvertError error,
                       std::string_view message) override;
    void onShowComplete(std::string_view placement, platform::AdvertCompletion state) override;
    [[nodiscard]] const char* typeName() const override { return "DoubleRewards"; }

  private:
    void answer(bool rewarded);
    std::function<void(bool)> done_;
};

// The level controller's sounds, music and smoke; the do-nothing set without a controller.
[[nodiscard]] LevelEffects& levelEffects();
// The map scene to go back to after a level: the event's map, else the map of the current world.
[[nodiscard]] int mapSceneAfterLevel(Mode mode);
// Stars saved for a level of a mode, read as 0 to 3 (a stored value outside logs and reads the nearest).
[[nodiscard]] int storedStars(Mode mode, int level);
// The goal of the level in play: the next star threshold not yet reached.
[[nodiscard]] int correctGoal(Mode mode, int level);
// The measured value of the level's finish type: coins, likes or dishes.
[[nodiscard]] int measuredValue(int finishType);

// The topmost object of the scene hierarchy that holds `object`.
[[nodiscard]] engine::Object& hierarchyRoot(engine::Object& object);
// Shows the loading overlay (a pool template; none when empty or unknown) under parent at once, then
// after `seconds` of game time loads the scene asynchronously, on a routine of owner.
void loadingDay(engine::Component& owner, engine::Object& parent, std::string_view overlayTemplate,
                float seconds, int scene);

}  // namespace game
