// The pause popup of a level: continue (with the boosters chosen while paused), restart, back to the map
// through the leave-level popup or at once, the vibration switch and the two colour themes. It animates
// on real time, since game time stands still while it shows.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

class GameManage;
class LevelEffects;

class PauseGameControll : public engine::Component {
  public:
    engine::Ref<engine::Object> lostHeart;
    std::string loadingPref;  // pool template of the loading overlay
    engine::Ref<engine::Object> vibrationOnPref, vibrationOffPref;
    engine::Ref<engine::Text> txtColorBg, txtColorTable;
    // Taken from GameManage::instance at the first show when the scene left it empty.
    engine::Ref<GameManage> gameManage;

    static constexpr float kGrow = 0.2f;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "PauseGameControll"; }

    // ---- Buttons ----
    void ContinusGame();
    void ResetGame();
    void ClickBackMap();
    void BackWorldMap();
    void VibrationOnOff();
    void VibrationOn();
    void VibrationOff();
    void ChangeColorBackground(std::string_view typy);
    void ChangeColorTable(std::string_view typy);

    [[nodiscard]] static int GetChangedColorNr(int curCol, std::string_view typy);
    // The localization key of the theme's name, shown through the text's localization.
    [[nodiscard]] static std::string GetColorName(int curCol);

  private:
    [[nodiscard]] GameManage* controller() const { return gameManage.get(); }
    [[nodiscard]] LevelEffects& fx() const;
    [[nodiscard]] int restaurant() const;
    void applyPauseBoosters();
    void changeTheme(bool table, std::string_view typy);
    static void showThemeName(const engine::Ref<engine::Text>& text, int theme);
};

}  // namespace game
