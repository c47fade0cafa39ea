// Tablet and folded-phone layout of a level scene, and the background and table colour themes the player
// picks per restaurant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {

// Colour themes: 0 light, 1 medium, 2 dark.
inline constexpr int kColorThemeCount = 3;
// The localization key of a theme's name; any number past 1 names the dark theme.
[[nodiscard]] std::string_view colorNameKey(int theme) noexcept;
// "next" and "prev" step round the three themes; any other text keeps the theme.
[[nodiscard]] int changedColorNr(int theme, std::string_view direction) noexcept;
// The stored themes of a restaurant (0 when none is stored; an edited value outside reads the nearest).
[[nodiscard]] int storedBgTheme(int restaurant);
[[nodiscard]] int storedTableTheme(int restaurant);

// Which layout a screen shape gets on a tablet.
enum class TabletShape { None, Tablet, Middle };
[[nodiscard]] TabletShape tabletShape(int width, int height) noexcept;

// Sits on the level controller's object.
class IpadGameplay : public engine::Component {
  public:
    engine::Ref<engine::Object> bg, gameplay, table, tutorial, hideThisOnIpads;
    // The tablet placement; a zero vector leaves that value as the scene placed it.
    engine::Vec3 bgScale, bgPosition, gameplayScale, gameplayPosition;
    std::vector<engine::Color> colorTypes;
    // The scene's placement, recorded at the first layout.
    engine::Vec3 tempBgScale, tempBgPosition, tempGameplayScale, tempGameplayPosition;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "IpadGameplay"; }

    // Tints bg and table with the stored themes of the scene's restaurant.
    void SetInitialColors();
    void ActualChangeColorBg(int varyy);
    void ActualChangeColorTable(int varyy);

    // Midpoint of two vectors, component by component.
    [[nodiscard]] static engine::Vec3 MediaLor(engine::Vec3 a, engine::Vec3 b) noexcept;
    void FixTutorialScale();

  private:
    void layout();
    void apply(bool midpoint);
    void tint(const engine::Ref<engine::Object>& target, int theme, const char* what);
    [[nodiscard]] int restaurant() const;
};

}  // namespace game
