// The win screen: stars from the thresholds, the saves of the level's mode, the rewards and bonuses, the
// star and coin animations, the endings (next, quiz, doubling by a video) and leaving the won level.
// A scene builder fills the screen objects; activating the screen object shows it.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/level/end/level_end_services.h"
#include "game/state/keys.h"

namespace game {

class GameManage;

class GameWin : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;
    using TextRef = engine::Ref<engine::Text>;

    // ---- Run-time fields ----
    int star = 0;
    int score = 0;
    int i = 0;
    int bonus1Val = 0, bonus2Val = 0, bonus3Val = 0;

    // ---- Screen objects ----
    std::vector<ObjectRef> imgStar;  // child 0 of each is the gold star
    TextRef txtCoins;
    std::string particalStar;  // pool template of the landing burst
    ObjectRef littleStar, btnGreat, fireWorkAnimation, ending1, ending2, ending3, quizPanel;
    std::string soundWin, soundCrowdWin;
    engine::Ref<engine::AudioSource> audio;  // the screen's own source
    ObjectRef bonus0, bonus1, bonus2, bonus3;
    TextRef bon1_txt, bon2_txt, bon3_txt;
    // The 3-star reward panel: child 2 its amount text, child 3 the gem icon, child 4 the item icon.
    ObjectRef stars3Bonus, rays, stars3Congrats, stars3FirstTryCongrats, charCongrats, crossPromo;
    TextRef charCongratsText;
    std::vector<std::string> imgPrizes3StarsFirstTry;  // pictures 0 to 16
    engine::Ref<DoubleRewards> doubleRewards;
    // The pool template of the loading overlay shown when the level is left.
    std::string loadingPrefab;

    // ---- Lifecycle ----
    void onCreate() override;
    void onShow() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "GameWin"; }
    [[nodiscard]] std::string describe() const override;

    // ---- Buttons ----
    void GameWinNext();
    void QuizBut();
    void FbShareButClicked();
    void DoubleEarningsBut();
    // Pays the doubling; the advert's reward, the own video's completion and the cross promotion call it.
    void DoubleRewardsForVideo();

    // Leaves the won level: pays the level's coins (once, however often it is asked), marks the return
    // and loads the map behind the loading overlay. The level controller's leave forwards here.
    void LeaveLevel();
    [[nodiscard]] bool left() const noexcept { return left_; }

    // ---- Steps, public for the scene's bindings ----
    void EstablishFinishType();
    [[nodiscard]] bool IsQuizLevel() const;
    [[nodiscard]] bool IsDoubleLevel() const;
    void Mission();
    void SoundGameWin();
    void starAnim(int c);
    void animText();
    void sparkleStar();
    void onCompletedAnim();

    // ---- Rewards ----
    void Earned3StarsBonus();
    void Star3Reward(int type);
    void Show3StarsCongrats();
    void Show3StarsFirstTryCongrats();
    void ShowCharCongrats3Stars();
    void Bonus2Stars();
    void Bonus3Stars();

  private:
    [[nodiscard]] Mode mode() const;
    [[nodiscard]] int levelNumber() const;
    [[nodiscard]] bool bigDevice() const;
    void applyStarRule();
    void setRewardAmount(const std::string& text, bool gemIcon);
    engine::Routine afterShow();
    engine::Routine showNextButton(float seconds);
    engine::Routine uploadLevels();
    void landStar(int c);
    void showEnding(const ObjectRef& which);

    bool shownOnce_ = false;
    bool firstFrameDone_ = false;
    bool left_ = false;
    bool doubled_ = false;
};

// A congratulation popup the screens may show over the win screen; its button leaves the level.
class Congratualation : public engine::Component {
  public:
    void btn_great();
    [[nodiscard]] const char* typeName() const override { return "Congratualation"; }
};

// Kept for the screen's bindings; does nothing.
class ButtonNextLevel : public engine::Component {
  public:
    void NextLevel() {}
    [[nodiscard]] const char* typeName() const override { return "ButtonNextLevel"; }
};

}  // namespace game
