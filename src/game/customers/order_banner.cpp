// Order banner: records and restores icon looks at each show, ticks served slots off.
#include "game/customers/order_banner.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/game_manage.h"
#include "game/state/sound.h"

namespace game {

void MenuOrder::onCreate() {
    // Pooled banners are made before play; their first show in play then allocates nothing.
    checkMarks_.reserve(listFood.size());
    spareMarks_.reserve(listFood.size());
    if (backupScale.empty()) {
        backupScale.assign(listFood.size(), engine::Vec3{});
        backupDimens.assign(listFood.size(), engine::Vec2{});
    }
}

void MenuOrder::onShow() {
    if (backupScale.empty()) {
        backupScale.assign(listFood.size(), engine::Vec3{});
        backupDimens.assign(listFood.size(), engine::Vec2{});
    }
    const std::size_t n = std::min({listFood.size(), backupScale.size(), backupDimens.size()});
    for (std::size_t i = 0; i < n; ++i) {
        engine::Image* icon = listFood[i].get();
        if (!icon) continue;
        engine::Object& o = icon->object();
        o.setActive(true);
        if (backupScale[i] == engine::Vec3{}) {
            backupScale[i] = o.localScale;
            backupDimens[i] = icon->size();
        } else {
            o.localScale = backupScale[i];
            icon->setSize(backupDimens[i]);
        }
    }
}

void MenuOrder::onHide() {
    // Despawn copies first: the pool may hide further banners while we walk the list.
    auto marks = std::move(checkMarks_);
    checkMarks_ = std::move(spareMarks_);
    checkMarks_.clear();
    for (const auto& ref : marks)
        if (engine::Object* mark = ref.get(); mark && !mark->pooledParked) world().pool().despawn(*mark);
    marks.clear();
    spareMarks_ = std::move(marks);
}

int MenuOrder::checkMarksOut() const {
    return static_cast<int>(std::count_if(checkMarks_.begin(), checkMarks_.end(), [](const auto& ref) {
        const engine::Object* o = ref.get();
        return o && !o->pooledParked;
    }));
}

void MenuOrder::placeCheckMark(engine::Object& icon) {
    const OrderDoneSprite* done = object().get<OrderDoneSprite>();
    if (!done || done->doneOrderPrefab.empty()) {
        engine::log::warn("banner ", object().name(), " has no check mark template");
        return;
    }
    engine::Object* mark = world().pool().spawn(done->doneOrderPrefab, &icon);
    if (!mark) {
        engine::log::warn("check mark template ", done->doneOrderPrefab, " is not in the pool");
        return;
    }
    mark->setParent(&icon, true);
    mark->localPosition = {};
    mark->localScale = engine::Vec3::one();
    // It stays on the icon's spot at the icon's scale, but neither shrinks with it nor leaves with it.
    if (GameManage* gm = GameManage::instance.get()) mark->setParent(&gm->object(), true);
    checkMarks_.emplace_back(mark);
}

void MenuOrder::SetDone(int id) {
    if (listFood.empty()) return;
    const int count = static_cast<int>(listFood.size());
    if (id < 0 || id >= count) id = count - 1;
    engine::Image* image = listFood[static_cast<std::size_t>(id)].get();
    if (!image) {
        engine::log::warn("banner ", object().name(), " has no icon ", id);
        return;
    }
    engine::Object& icon = image->object();
    placeCheckMark(icon);
    image->setNativeSize();

    engine::TweenSystem& tweens = world().tweens();
    const engine::Ref<engine::Object> iconRef(icon);
    tweens.scaleTo(icon, kPopScale, kPopSeconds).ease(engine::Ease::InBack).onComplete([iconRef, &tweens] {
        engine::Object* popped = iconRef.get();
        if (!popped) return;
        tweens.scaleTo(*popped, engine::Vec3{}, kShrinkSeconds)
            .ease(engine::Ease::InBack)
            .onComplete([iconRef] {
                // Hiding empties the icon's dish picture; it stays shown at scale zero.
                if (engine::Object* shrunk = iconRef.get()) {
                    shrunk->setActive(false);
                    shrunk->setActive(true);
                }
            });
    });
    SoundManager::instance(world()).Sound_cash();
}

}  // namespace game
