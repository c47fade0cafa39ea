// Small parts of the map screens and popups: the generic popup, the coming-soon popup, map buttons shown
// by level, the missions popup, a timed show-and-hide switch, a timed return to the pool, the download
// popup and the reset button with its confirmation.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "game/map/map_controller.h"

namespace game {

// The generic popup: grows in when shown, shrinks out and hides on closePopup.
class ClosePopup : public MapPopup {
  public:
    void closePopup() { Close(); }
    [[nodiscard]] const char* typeName() const override { return "ClosePopup"; }
};

// Shrinks away and is destroyed; OK also opens its link.
class CommingSoon : public engine::Component {
  public:
    std::string URL_link;

    void ClickOK_btn();
    void Click_closeBTN();
    [[nodiscard]] const char* typeName() const override { return "CommingSoon"; }

  private:
    void shrinkAndDestroy();
    bool closing_ = false;
};

// Hides, once when the map starts, every map button whose level the player has not reached.
class HideSoonButsMap : public engine::Component {
  public:
    engine::Ref<engine::Object> achievementsBut, dailyTaskBut, subscribeBut, cupcakesBut, reviewBut,
        videoAdBut, cookbookBut, worldBut, newGameBut, collectiblesBut;
    // Further video buttons of the same map, under the same rule as videoAdBut.
    std::vector<engine::Ref<engine::Object>> moreVideoButs;

    // The lowest "Levels" at which each button shows, in the order of the fields above.
    static constexpr std::array<int, 10> kShownFrom{2, 3, 3, 4, 4, 4, 5, 6, 7, 8};

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "HideSoonButsMap"; }
};

// The missions popup: no code adds rows, so its list shows empty.
class MisionManage : public engine::Component {
  public:
    engine::Ref<engine::Object> _Grid;
    static inline int _numberMisionDone = 0;

    void LoadInfoMission();
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "MisionManage"; }
};

class missionBtnController : public engine::Component {
  public:
    engine::Ref<engine::Object> misson;

    void missonClick();
    void ClosePopup();
    [[nodiscard]] const char* typeName() const override { return "missionBtnController"; }
};

// A timed switch: once its count (game time, when Automatic) drops below 0.5 s it shows and hides its
// objects; with canBePaused it fires once per show.
class MyUnhider : public engine::Component {
  public:
    engine::Ref<engine::Object> UnhideObj, UnhideObj2, HideObj, HideObj2, HideObj3;
    float _timer = 0;
    bool Automatic = false, hideThis = false, canBePaused = false, paused = false;

    static constexpr float kFireBelow = 0.5f;

    void hider();
    void onShow() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "MyUnhider"; }

  private:
    float _timerBackup = 0;
};

// Goes back to the object pool `time` seconds of game time after each show, so a copy taken from the
// pool again returns again.
class TimerLife : public engine::Component {
  public:
    float time = 1;

    void onShow() override;
    void onHide() override;
    [[nodiscard]] const char* typeName() const override { return "TimerLife"; }
};

// The picture loader's popup: the progress in percent and an error panel; its button reloads the scene.
class DownloadPopup : public engine::Component {
  public:
    engine::Ref<engine::Text> percText, errorText;
    engine::Ref<engine::Image> percGraphic;
    engine::Ref<engine::Object> errorPop;

    void started();
    void progress(int percent);
    void failed(std::string_view error);
    void ReloadThisScene();
    [[nodiscard]] const char* typeName() const override { return "DownloadPopup"; }
};

// The reset button: asks first; a yes signs the player out, deletes every stored key and starts the
// game again from the title.
class ResetGame : public engine::Component {
  public:
    engine::Ref<engine::Object> confirmPopup;  // absent: no way to confirm, so nothing is deleted

    void AskReset();
    void ReSetgame();
    [[nodiscard]] const char* typeName() const override { return "ResetGame"; }
};

void registerSmallMapComponents(layout::ComponentRegistry& registry);

}  // namespace game
