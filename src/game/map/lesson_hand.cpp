// The lesson hand: its target found once per showing, then kept beside it every frame.
#include "game/map/lesson_hand.h"

#include <algorithm>
#include <string_view>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"

namespace game {

void PointAt::onShow() {
    // The hand's own subtree holds its picture; the target is elsewhere in the scene.
    found_ = {};
    for (std::size_t from = 0; from <= target.size() && !found_;) {
        const std::size_t end = std::min(target.find('|', from), target.size());
        found_ =
            engine::Ref<engine::Object>(world().findShown(std::string_view(target).substr(from, end - from)));
        from = end + 1;
    }
    if (!found_ && !target.empty()) engine::log::info("lesson hand: nothing shown named ", target);
    follow();
}

void PointAt::onFrame() {
    follow();
}

void PointAt::follow() {
    engine::Object* t = found_.get();
    const bool there = t && t->activeInHierarchy();
    // The picture hides instead of the hand's object, which must stay shown to keep following.
    for (const auto& child : object().children())
        if (auto* image = child->get<engine::Image>()) image->setEnabled(there);
    if (auto* own = object().get<engine::Image>()) own->setEnabled(there);
    if (!there) return;
    const engine::Vec3 at = t->position();
    const engine::Vec3 now = object().position();
    const engine::Vec3 wanted{at.x + offset.x, at.y + offset.y, now.z};
    if (wanted.x != now.x || wanted.y != now.y) object().setPosition(wanted);
}

std::string PointAt::describe() const {
    const engine::Object* t = found_.get();
    return "points at " + (t ? t->path() : std::string("nothing"));
}

void registerLessonHand(layout::ComponentRegistry& registry) {
    registry.registerComponent("PointAt", [](engine::Object& o, const layout::Params& p) {
        auto& hand = o.add<PointAt>();
        hand.target = p.string("target");
        if (p.has("offset")) {
            const engine::Vec3 v = p.vec3("offset");
            hand.offset = {v.x, v.y};
        }
    });
}

}  // namespace game
