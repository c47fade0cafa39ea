// What the win and lose screens need of their neighbours (adverts, the mixer holder, the level loaders,
// sounds, the map's lives display) and the helpers both screens share: the way back to the map, the
// saved stars of the level in play and the delayed scene load.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "game/level/level_hooks.h"
#include "game/state/keys.h"

namespace engine {
class Object;
}

namespace game {

// Neighbours owned by later subsystems. Defaults: no advert controller, no mixer holder, the level
// tables read from the data folder, sounds through the sound service when one exists.
class LevelEndHooks {
  public:
    virtual ~LevelEndHooks() = default;
    // The advert controller kept across scenes exists.
    [[nodiscard]] virtual bool hasAdvertController() const { return false; }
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

// The map's lives display plays its flying heart once when this is set.
struct HeartControl {
    static inline bool isHeartAnimation = false;
};

// The video reward popup's pending gem reward.
struct watchVideoForEarn {
    static inline bool isGem = false;
};

// The win screen's own rewarded video, used when no advert controller exists. The default has no
// video to show and answers "no reward" at once.
class DoubleRewards : public engine::Component {
  public:
    virtual void ShowRewardedVideo(std::function<void(bool rewarded)> done);
    [[nodiscard]] const char* typeName() const override { return "DoubleRewards"; }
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
