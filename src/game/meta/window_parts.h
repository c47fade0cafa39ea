// Small steps the meta windows share: showing a part, opening and closing a window, the click and close
// sounds, a button that can or cannot be pressed (drawn faded when not).
#pragma once

#include "engine/button.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "game/map/popup_tween.h"
#include "game/state/sound.h"

namespace game::meta {

inline constexpr auto& show = engine::setShown;

inline void clickSound() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
}

inline void closeSound() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
}

inline void setPressable(const engine::Ref<engine::Object>& o, bool on) {
    if (auto* b = o ? o->get<engine::Button>() : nullptr) b->interactable = on;
    if (auto* image = o ? o->get<engine::Image>() : nullptr) image->color.a = on ? 1.0f : 0.45f;
}

// A window grows open and shrinks away, as the map's popups do.
inline void openWindow(const engine::Ref<engine::Object>& window) {
    if (!window) return;
    window->setActive(true);
    growPopup(*window, engine::Vec3::one());
}

inline void closeWindow(const engine::Ref<engine::Object>& window) {
    if (window && window->activeSelf()) shrinkPopup(*window);
}

}  // namespace game::meta
