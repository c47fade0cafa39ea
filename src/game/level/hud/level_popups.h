// Pooled counter popups: the tip popup over a collected pile, the combo badge that pays extra coins,
// and the happy popup over a fully served customer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/text.h"

namespace game {

// Rises 300 units above where it was put over 2 s, then goes back to the pool.
class BonusController : public engine::Component {
  public:
    engine::Ref<engine::Text> textCoin;
    static constexpr float kRiseTo = 300;
    static constexpr float kRiseTime = 2;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "BonusController"; }
};

class ComboController : public engine::Component {
  public:
    engine::Ref<engine::Text> textCoin, textCombo;
    int numberCombo = 0;
    int numberCoins = 0;
    engine::Ref<engine::Object> conbo;
    static constexpr float kPayDelay = 2.5f;

    // Coins a streak of that many serves pays; 0 for a count that pays nothing.
    [[nodiscard]] static int coinsFor(int count) noexcept;

    // Reads numberCombo, writes the texts, starts the grow, hold and shrink, and pays 2.5 s later.
    // Shown from the pool without it, the badge sets itself up at the next frame.
    void Begin();
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "ComboController"; }

  private:
    engine::Routine setUpLater();
    engine::Routine pay();
    bool begun_ = false;
};

class ExpressionsController : public engine::Component {
  public:
    engine::Ref<engine::Image> ExpressImage;
    engine::Ref<engine::Text> numberCoinText;
    engine::Ref<engine::Image> coinImage;
    std::vector<std::string> happyTxt;  // localization keys
    engine::Ref<engine::Object> actualHappy;
    std::string StarPartical;
    float moveUpto = 0;
    int expressions = 0;
    static constexpr float kRiseTo = 500;
    static constexpr float kLife = 1;

    void onCreate() override;
    void onShow() override;
    void moveUp();
    void disableExpressions();
    [[nodiscard]] const std::string& line() const noexcept { return line_; }
    [[nodiscard]] const char* typeName() const override { return "ExpressionsController"; }

  private:
    engine::Routine DelayDespawn(float time);
    std::string line_;
};

// Takes the combo badge from the pool over a served customer (under its parent, at its local position)
// with that streak count, and sets it up at once. Null for an unknown template.
ComboController* showComboBadge(engine::World& world, std::string_view templateName,
                                const engine::Object& customer, int count);
// Takes the happy popup from the pool over a customer: its parent, its x, local height 230.
ExpressionsController* showHappyPopup(engine::World& world, std::string_view templateName,
                                      const engine::Object& customer);

}  // namespace game
