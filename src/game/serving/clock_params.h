// The layout parameters every cooking clock shares, whichever kitchen it stands in.
#pragma once

#include <string_view>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/layout/component_registry.h"
#include "game/serving/cooking_clock.h"

namespace game::serving {

// Stage length, dial images, the item and fast-cook pictures, sounds, and the clock's own sound source
// (made here when the layout names none).
template <class Clock>
void readClockParams(engine::Object& o, Clock& c, const layout::Params& p) {
    c._timeNum = p.number("_timeNum");
    c.imgClock = p.component<engine::Image>("imgClock");
    c.imgClockEmpty = p.component<engine::Image>("imgClockEmpty");
    c.imgClockFull = p.component<engine::Image>("imgClockFull");
    c.img = p.ref("img");
    c.fastCook = p.ref("fastCook");
    c.sound_done = p.string("sound_done");
    c.sound_cooking = p.string("sound_cooking");
    engine::AudioSource* source =
        p.has("audio") ? p.component<engine::AudioSource>("audio").get() : o.get<engine::AudioSource>();
    if (!source) source = &o.add<engine::AudioSource>();
    c.audio = engine::Ref<engine::AudioSource>(source);
}

// A dial's pictures from a list of frame, empty and full; a layout that names none keeps the default.
inline void readDial(const layout::Params& p, std::string_view key, DialSprites& out) {
    const auto& names = p.list(key);
    if (names.empty()) return;
    if (names.size() != 3) {
        engine::log::warn(p.file(), ": ", key, " needs three pictures: frame, empty, full");
        return;
    }
    out = {names[0], names[1], names[2]};
}

}  // namespace game::serving
