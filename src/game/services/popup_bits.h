// Small helpers the popups and windows share: their sounds, a button's click bound to a
// member that outlives nothing, and showing an optional object.
#pragma once

#include "engine/button.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "game/state/sound.h"

namespace game::popup_bits {

inline void click() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
}
inline void closedSound() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
}

// The handler runs only while its component lives.
template <class Self>
void bindClick(engine::Object* holder, Self* self, void (Self::*handler)()) {
    auto* button = holder ? holder->get<engine::Button>() : nullptr;
    if (!button) return;
    button->addListener([ref = engine::Ref<Self>(self), handler] {
        if (Self* s = ref.get()) (s->*handler)();
    });
}
template <class Self>
void bindClick(const engine::Ref<engine::Object>& holder, Self* self, void (Self::*handler)()) {
    bindClick(holder.get(), self, handler);
}

inline constexpr auto& show = engine::setShown;

}  // namespace game::popup_bits
