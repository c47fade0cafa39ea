// Two small rewards around the levels: the quiz of the win screen after the quiz levels (one gem for the
// right answer of four) and the gift that now and then falls into a level.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/text.h"
#include "game/state/keys.h"

namespace game::layout {
class ComponentRegistry;
}

namespace game {

class QuizPop : public engine::Component {
  public:
    static constexpr float kCloseDelay = 1.5f;
    engine::Ref<engine::Text> question;
    std::array<engine::Ref<engine::Object>, 4> answers;  // A1 to A4
    std::string selectedImg = "Quiz/Selected", correctImg = "Quiz/Correct", wrongImg = "Quiz/Wrong";
    engine::Ref<engine::Object> rewardGem, rewardAnim, correctPop, incorrectPop;
    int lvlNr = 0;
    int correctAnswNr = 1;

    void TappedAnswer(int nr);
    void CorrectAnswer();
    void WrongAnswer(int tappedNr);
    void ShowCorrectAnswer();
    void DelayCloseWinow(float time);

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "QuizPop"; }

  private:
    void mark(int nr, const std::string& sprite);
    bool filled_ = false;
};

// What one gift pays.
struct GiftReward {
    int gems = 0, coins = 0, doubleCoins = 0, fastCook = 0, noBurn = 0;
};

class FallingGifts : public engine::Component {
  public:
    std::array<engine::Ref<engine::Object>, 3> gifts, effects;
    bool isChristmas = false, isEaster = false, isHalloween = false, isThanksgiving = false, isSpring = false,
         isInfinity = false;
    bool fromLevel = false;  // takes the kind of level from the running level
    // The bag of gift slots, for the whole run of the app.
    static inline std::vector<int> options;
    // The gifts' own random source, so a gift's draws leave the level's seeded orders as they were.
    static inline engine::Random* source = nullptr;
    [[nodiscard]] static engine::Random& random();
    static constexpr int kMaxDelay = 50;         // whole seconds, 0 to 49
    static constexpr float kRewardShown = 1.5f;  // seconds a tapped gift's reward stays

    // The kind of level the flags name: Main, an event (tested before the endless mode) or Infinity.
    [[nodiscard]] Mode kind() const noexcept;
    // The divisor of the chance that a gift falls: 1 in the result (1: always).
    [[nodiscard]] static int chanceDivisor(Mode kind, int infinityLevel);
    [[nodiscard]] static GiftReward reward(Mode kind, int r);
    // Fills the bag and decides; the delay when a gift is to fall.
    [[nodiscard]] static std::optional<int> decide(Mode kind, engine::Random& random);

    void StartDelay(float time);
    void ClickedOnGift(int nr);

    void onStart() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "FallingGifts"; }

  private:
    int dropped_ = -1;  // the slot whose gift fell and waits for its tap
};

void registerQuizGiftComponents(layout::ComponentRegistry& registry);

}  // namespace game
