// Tablet layout and colour themes.
#include "game/level/hud/tablet_layout.h"

#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"

namespace game {

std::string_view colorNameKey(int theme) noexcept {
    if (theme == 0) return "UI.Tag.Light";
    if (theme == 1) return "UI.Tag.Medium";
    return "UI.Tag.Dark";
}

// Wraps by comparing with the ends instead of by remainder, so "next" from 2 or anything above
// gives 0, and "prev" from 0 or anything below gives 2.
int changedColorNr(int theme, std::string_view direction) noexcept {
    if (direction == "next") return theme >= kColorThemeCount - 1 ? 0 : theme + 1;
    if (direction == "prev") return theme <= 0 ? kColorThemeCount - 1 : theme - 1;
    return theme;
}

int storedBgTheme(int restaurant) {
    return state::readIndex(keys::colorBg(restaurant), 0, 0, kColorThemeCount - 1);
}
int storedTableTheme(int restaurant) {
    return state::readIndex(keys::colorTable(restaurant), 0, 0, kColorThemeCount - 1);
}

// Works on width over height: 1024x768 is 1.33 and gets Tablet, 1500x1000 is 1.5 and gets Middle,
// 1920x1080 is 1.78 and gets None, as does a portrait screen. The ranges are half open, so no
// ratio fits both, and a zero height leaves before the division.
TabletShape tabletShape(int width, int height) noexcept {
    if (height == 0) return TabletShape::None;
    const double r = static_cast<float>(width) / static_cast<float>(height);
    if (r >= 1.3 && r < 1.42) return TabletShape::Tablet;
    if (r >= 1.42 && r < 1.55) return TabletShape::Middle;
    return TabletShape::None;
}

engine::Vec3 IpadGameplay::MediaLor(engine::Vec3 a, engine::Vec3 b) noexcept {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

int IpadGameplay::restaurant() const {
    const auto* gm = object().get<GameManage>();
    return gm ? gm->Restaurant_NR : 0;
}

void IpadGameplay::onShow() {
    layout();
}

void IpadGameplay::layout() {
    constexpr engine::Vec3 zero{};
    // A zero scale stands for "not recorded yet". The recording has to come before apply(), which
    // overwrites these same local values.
    if (tempBgScale == zero) {
        if (engine::Object* b = bg.get()) {
            tempBgScale = b->localScale;
            tempBgPosition = b->localPosition;
        }
        if (engine::Object* g = gameplay.get()) {
            tempGameplayScale = g->localScale;
            tempGameplayPosition = g->localPosition;
        }
    }
    if (GameConstan::buildType != GameConstan::BuildType::Mac && GameConstan::isTablet) {
        const engine::Device* d = state::device();
        // The device from the services comes first; the world's own is used when none is set
        // there.
        if (!d) d = &world().device();
        const TabletShape shape = tabletShape(d->screenWidth(), d->screenHeight());
        if (shape != TabletShape::None) apply(shape == TabletShape::Middle);
    }
    // Tested apart from isTablet and after it, so a folded phone gets the full tablet placement
    // even where the shape above chose the midpoint.
    if (GameConstan::IsFoldedPhone()) apply(false);
}

void IpadGameplay::apply(bool midpoint) {
    constexpr engine::Vec3 zero{};
    const auto set = [&](engine::Vec3& value, engine::Vec3 tablet, engine::Vec3 start) {
        if (tablet == zero) return;
        // The midpoint is taken from the recorded start, not the current value, so repeated shows
        // do not drift. A start of 1.0 and a tablet value of 0.8 give 0.9 each time; from the
        // current value the second show would give 0.85.
        value = midpoint ? MediaLor(start, tablet) : tablet;
    };
    if (engine::Object* b = bg.get()) {
        set(b->localScale, bgScale, tempBgScale);
        set(b->localPosition, bgPosition, tempBgPosition);
    }
    if (engine::Object* g = gameplay.get()) {
        set(g->localScale, gameplayScale, tempGameplayScale);
        set(g->localPosition, gameplayPosition, tempGameplayPosition);
    }
    if (engine::Object* h = hideThisOnIpads.get()) h->setActive(false);
    // Comes last because the tutorial may copy the gameplay placement set just above.
    FixTutorialScale();
}

// The kitchen's lesson decides between two ways. Either the tutorial takes over the gameplay
// object's local scale and position, or it is moved under the controller's object. The parent
// check makes a second call leave a tutorial already there untouched.
void IpadGameplay::FixTutorialScale() {
    engine::Object* t = tutorial.get();
    if (!t) return;
    const auto* gm = object().get<GameManage>();
    if (gm && gm->stationKitchen().lesson.tabletFollowsGameplay) {
        if (engine::Object* g = gameplay.get()) {
            t->localScale = g->localScale;
            t->localPosition = g->localPosition;
        }
        return;
    }
    if (t->parent() != &object()) t->setParent(&object(), true);
}

// The theme is checked against the colours actually loaded, not kColorThemeCount, since the layout
// factory only warns when a layout lists fewer than three. Out of range, the picture keeps its
// colour and a warning is logged; an object without an image is passed over.
void IpadGameplay::tint(const engine::Ref<engine::Object>& target, int theme, const char* what) {
    engine::Object* o = target.get();
    if (!o) return;
    if (theme < 0 || theme >= static_cast<int>(colorTypes.size())) {
        engine::log::warn("colour theme ", theme, " outside the ", colorTypes.size(), " theme colours; ",
                          what, " keeps its colour");
        return;
    }
    if (auto* image = o->get<engine::Image>()) image->color = colorTypes[static_cast<std::size_t>(theme)];
}

void IpadGameplay::ActualChangeColorBg(int varyy) {
    tint(bg, varyy, "background");
}
void IpadGameplay::ActualChangeColorTable(int varyy) {
    tint(table, varyy, "table");
}

// Reads the same stored keys that the pause popup writes, so a theme picked there is the one
// restored here.
void IpadGameplay::SetInitialColors() {
    const int n = restaurant();
    ActualChangeColorBg(storedBgTheme(n));
    ActualChangeColorTable(storedTableTheme(n));
}

}  // namespace game
