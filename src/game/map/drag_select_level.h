// One level's button on a map: its number once reachable, the current-level animation, the key,
// snowflake or egg marker of an uncollected reward level, and the tap that opens the level.
#pragma once

#include <string_view>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/state/keys.h"

namespace game {

// What differs between the main maps and the seasonal ones for a level button.
// The progress key and level-number static follow the mode (keys::modeLevels, GameSetting::levelNumber).
struct MapModeRow {
    Mode mode;
    enum class Marker { Key, Snowflake, Egg, Hidden } marker;
};
[[nodiscard]] const MapModeRow& mapModeRow(Mode mode) noexcept;

// The mode of the map showing: the flags of LoadData::instance, the main map without one.
[[nodiscard]] Mode currentMapMode() noexcept;

class DragSelectLevel : public engine::Component {
  public:
    // ---- Scene values ----
    int idLevel = 0;
    int numberStar = 0;
    engine::Ref<engine::Image> star;
    engine::Ref<engine::Image> imageButton;
    bool unlock = false;
    engine::Ref<engine::Object> textNr;       // carries the number's text; may be absent
    engine::Ref<engine::Object> keyMarker;    // world maps; may be absent
    engine::Ref<engine::Object> eventMarker;  // seasonal maps; may be absent
    engine::Ref<engine::Animator> animator;   // may be absent

    static constexpr float kSmallDelay = 0.1f;
    static constexpr float kStartDelay = 0.3f;
    static constexpr float kPulseScale = 1.2f, kPulseTime = 0.2f;
    static constexpr const char* kCurrentClip = "LevelIcon_Current";
    static constexpr const char* kIdleClip = "LevelIcon_Idle";

    void ClickButton();
    void AutoClickLevel() { autoClick(Mode::Main); }
    void AutoClickLevel_Christmas() { autoClick(Mode::Christmas); }
    void AutoClickLevel_Easter() { autoClick(Mode::Easter); }
    void AutoClickLevel_Halloween() { autoClick(Mode::Halloween); }
    void AutoClickLevel_Thanksgiving() { autoClick(Mode::Thanksgiving); }
    void AutoClickLevel_Spring() { autoClick(Mode::Spring); }
    // The automatic tap of a map mode.
    void autoClick(Mode mode);
    void DeactivateAnimations();

    [[nodiscard]] static int GetKeyLevelsIndex(int nr);
    [[nodiscard]] static int GetSnowflakeLevelsIndex(int nr);
    [[nodiscard]] static int GetEggsLevelsIndex(int nr);

    // The label and animation by the mode's progress, then the marker 0.3 s later.
    void startMissions(Mode mode);
    void StartNormalMission() { startMissions(Mode::Main); }

    void onShow() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "DragSelectLevel"; }

  private:
    void setMarker(Mode mode);
    void mapTutorialStep();
    void pulse();
};

}  // namespace game
