// The goal popup at the start of a level: level number, goal value with its star, up to three goal lines
// by finish type; it slides in, shakes its icons, flies copies of them to the top bar and slides out.
#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/level/hud/top_bar.h"

namespace game {

// The in-level tutorial of the scene: shows a step's hint again (after the goal popup has gone).
class LevelTutorial : public engine::Component {
  public:
    virtual void SetStep(int step) = 0;
};

class GoalPopup : public engine::Component {
  public:
    // ---- Scene values ----
    engine::Ref<engine::Image> imgGoal1, imgFinish, imgIcon, imgPlus;
    engine::Ref<engine::Object> desFinish, desCoin, desIcon;
    engine::Ref<engine::Text> levelText, goldText, finish;
    engine::Vec3 center;
    float time = 0;
    GoalIcons icons;
    // Objects that carry a text, and the marks of the star the goal belongs to.
    engine::Ref<engine::Object> goalTxt1, goalTxt2, goalTxt3;
    engine::Ref<engine::Object> star1Goal, star2Goal, star3Goal;
    // The tutorial to show again when the popup has gone; empty: the scene's, if it has one.
    engine::Ref<LevelTutorial> tutorial;

    static constexpr engine::Vec3 kCenter{-23.9f, 1.3f, 0};
    static constexpr const char* kSoundPlain = "Music/goal_screen_1";
    static constexpr const char* kSoundWithFail = "Music/goal_screen_2";

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "GoalPopup"; }

    void Oldie();
    void PrintCorrectGoals();
    void CorrectStarsNewGoals(int numberStar);
    void startPOP();
    void coinAnim();
    void finishAnim();
    void iconAnim();
    void makeObjectPOP(engine::Object& obj, engine::Object* destination);
    void SoundGoalPlay();
    void MovePopup();

  private:
    void start();
    void leave();
    void prepareFlights();
    bool started_ = false;
};

}  // namespace game
