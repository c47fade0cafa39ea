// Popup scale tweens.
#include "game/map/popup_tween.h"

#include "engine/world.h"

namespace game {

// Both tweens first cancel whatever tween still runs on the popup, so an opening and a closing do
// not pull its scale in two directions.
engine::Tween growPopup(engine::Object& popup, engine::Vec3 to, engine::Ease curve,
                        std::function<void()> done) {
    auto& tweens = popup.world().tweens();
    tweens.cancel(popup);
    popup.localScale = {};
    auto tween = tweens.scaleTo(popup, to, kPopupTweenTime).ease(curve).realTime();
    if (done) tween.onComplete(std::move(done));
    return tween;
}

engine::Tween shrinkPopup(engine::Object& popup, std::function<void()> done) {
    auto& tweens = popup.world().tweens();
    tweens.cancel(popup);
    // The popup may be destroyed before the tween completes, so the callback checks a Ref; `done`
    // runs either way.
    const engine::Ref<engine::Object> self(popup);
    return tweens.scaleTo(popup, engine::Vec3{}, kPopupTweenTime)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([self, done = std::move(done)] {
            if (engine::Object* o = self.get()) o->setActive(false);
            if (done) done();
        });
}

}  // namespace game
