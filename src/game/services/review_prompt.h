// The review prompt: one component serves the map's popup (shown on some map starts), the win screen's
// (5 s after a win) and the settings screen's review button. Five stars open the game's store page,
// fewer a feedback mail. Beside it the plain review button of Apple builds and the small rate popup.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

class myReview : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // ---- Scene values ----
    ObjectRef actualPopup, fxExplode;
    std::vector<ObjectRef> texts;  // alternative headlines; one of the first two shows
    bool isSettingsBut = false;    // the settings screen's review button
    bool isWinGameBut = false;     // the win screen's copy; neither flag: the map's copy
    ObjectRef butsIos, butsNonIos;
    static constexpr float kWinDelay = 5;

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "myReview"; }

    // ---- Buttons ----
    void OpenReview();
    void OpenUnderFiveStarsReview();
    void ClosePopup();

    // ---- Steps ----
    void SelectButtonsType();
    [[nodiscard]] static bool ShowPopupCondition(int numAlreadyReviewed);
    [[nodiscard]] static bool ShowWinCondition();
    void ActualShow();
    void DelayWinGameReview(float time);
    static void SaveRate();

  private:
    engine::Routine waitThenShow(float time);
};

// Hides the plain review button once the player was sent to the store.
class MyReviewHider : public engine::Component {
  public:
    engine::Ref<engine::Object> reviewBut, reviewLink;
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "MyReviewHider"; }
};

// The first time its object shows it opens the game's store page and hides the review button.
class MyReviewLink : public engine::Component {
  public:
    engine::Ref<engine::Object> reviewBut;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "MyReviewLink"; }

  private:
    bool opened_ = false;
};

// A small rate popup; on the win screen closing it or rating leaves the level for the map.
class RatingManager : public engine::Component {
  public:
    engine::Ref<engine::Text> TextRate;
    void onShow() override;
    void closeRate();
    void SendRate();
    [[nodiscard]] const char* typeName() const override { return "RatingManager"; }
};

class GameWin;
// The running level's win screen while it shows; null otherwise.
[[nodiscard]] GameWin* shownWinScreen();

}  // namespace game
