// Map scene root and map popups.
#include "game/map/map_controller.h"

#include "engine/tween.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game {

// Puts the game into its playing state with the map controller published as the shared instance,
// and runs the scale animation of the map popups. A closing popup stays active until its shrink
// tween ends, so closing_ marks that stretch: a second Close is ignored, and backKey refuses,
// which lets closeTopPopup pass on to the popup below.
void MapController::onShow() {
    GameSetting::_gameState = GameState::isPlaying;
    instance = engine::Ref<MapController>(this);
}

void MapController::showTryOutNewGame() {
    SoundManager::instance(world()).SoundButtonClick();
}

void MapPopup::onShow() {
    closing_ = false;
    auto& tweens = world().tweens();
    tweens.cancel(object());
    object().localScale = {};
    tweens.scaleTo(object(), engine::Vec3::one(), kOpenTime).ease(engine::Ease::OutBack).realTime();
}

void MapPopup::Close() {
    if (closing_ || !object().activeInHierarchy()) return;
    closing_ = true;
    SoundManager::instance(world()).SoundButtonClosed();
    auto& tweens = world().tweens();
    tweens.cancel(object());
    tweens.scaleTo(object(), engine::Vec3{}, kOpenTime)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([self = engine::Ref<MapPopup>(this)] {
            if (MapPopup* p = self.get()) p->object().setActive(false);
        });
}

bool MapPopup::backKey() {
    if (closing_) return false;
    Close();
    return true;
}

bool closeTopPopup(engine::Object& holder) {
    // The index is tested before it is lowered, so an empty holder ends at once and the unsigned
    // count never wraps.
    for (std::size_t i = holder.childCount(); i-- > 0;) {
        engine::Object* popup = holder.child(i);
        if (!popup || !popup->activeSelf()) continue;
        if (auto* p = popup->get<BackKeyPopup>()) {
            if (p->backKey()) return true;
            continue;
        }
        popup->setActive(false);
        return true;
    }
    return false;
}

}  // namespace game
