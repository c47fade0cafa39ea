// Aiming a press: the centre of what shows, another visible point when the centre is covered, none when
// the object is covered whole or hidden; the press reaches the object through the input routing.
#include "autoplay/pointer.h"

#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/world.h"

namespace {

struct Counter : engine::Component {
    int presses = 0;
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDown; }
    void onPointerDown(const engine::PointerEvent&) override { ++presses; }
};

engine::Object& pad(engine::World& w, const char* name, engine::Vec2 at, engine::Vec2 size) {
    engine::Object& o = w.create(name);
    o.localPosition = {at.x, at.y, 0};
    o.size = size;
    o.raycastTarget = true;
    return o;
}

TEST(Aim, FindsTheVisiblePartOfAnObjectOrNone) {
    engine::World w;
    engine::Object& station = pad(w, "Station", {0, 0}, {100, 100});
    auto& counter = station.add<Counter>();
    // A label in front of the centre that takes no presses: a press there reaches nobody.
    engine::Object& cover = pad(w, "Cover", {0, 0}, {40, 40});

    const auto at = autoplay::aim(w, station);
    ASSERT_TRUE(at);
    EXPECT_FALSE(cover.containsWorldPoint(*at));
    autoplay::tap(w, *at);
    EXPECT_EQ(counter.presses, 1);

    cover.size = {200, 200};
    EXPECT_FALSE(autoplay::aim(w, station)) << "covered whole";
    cover.setActive(false);
    EXPECT_TRUE(autoplay::aim(w, station));
    station.setActive(false);
    EXPECT_FALSE(autoplay::aim(w, station)) << "hidden";
}

TEST(Aim, APressOnAChildReachesTheAncestorThatTakesIt) {
    engine::World w;
    engine::Object& tile = pad(w, "Tile", {50, -20}, {100, 100});
    auto& counter = tile.add<Counter>();
    engine::Object& picture = w.create("Picture", &tile);
    picture.size = {100, 100};
    picture.raycastTarget = true;
    EXPECT_EQ(autoplay::pressedAt(w, {50, -20}), &tile);
    const auto at = autoplay::aim(w, tile);
    ASSERT_TRUE(at);
    autoplay::tap(w, *at);
    EXPECT_EQ(counter.presses, 1);
}

}  // namespace
