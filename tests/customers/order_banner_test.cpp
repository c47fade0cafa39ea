// Order banner: tick-off with check mark, pop and shrink; restored icons at every show; check marks back
// to the pool with the banner; out-of-range slots and icon-less banners.
#include "game/customers/order_banner.h"

#include <gtest/gtest.h>

#include "customers/customer_scene.h"

namespace {

using customers_test::CustomerWorld;
using game::MenuOrder;

// Loads the scene before anything else, because the world and its pool are needed to spawn the
// banner. The banner comes from the pool, not from a plain create, so the tests can send it back
// and take it out again.
struct BannerWorld : CustomerWorld {
    BannerWorld() {
        load();
        holder = &world->create("Holder");
        banner = world->pool().spawn("Banner10", holder);
        menu = banner->get<MenuOrder>();
    }
    [[nodiscard]] engine::Object& icon(int i) const {
        return menu->listFood[static_cast<std::size_t>(i)]->object();
    }
    // Returns -1 when the audio is not being recorded. The tests compare counts before and after a
    // tick, so sounds played during loading do not matter.
    [[nodiscard]] int cashSounds() {
        const engine::RecordingAudio* rec = world->audio().recording();
        return rec ? rec->count("play", game::SoundClips{}.sound_cash) : -1;
    }
    engine::Object* holder = nullptr;
    engine::Object* banner = nullptr;
    MenuOrder* menu = nullptr;
};

TEST(OrderBanner, EachTickOffHasItsOwnCheckMarkPopAndShrink) {
    BannerWorld w;
    engine::Object& level = w.scene.gm->object();
    game::Separation& dish0 = *w.icon(0).get<game::Separation>();
    dish0.AddPlate(1);
    dish0.AddMeat(1);
    const engine::Vec3 iconWorld = w.icon(0).position();
    const int sounds = w.cashSounds();

    w.menu->SetDone(0);
    w.wait(0.1);
    w.menu->SetDone(1);
    EXPECT_EQ(w.menu->checkMarksOut(), 2);
    EXPECT_EQ(w.cashSounds(), sounds + 2);
    engine::Object* mark = level.findChild("Check");
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->position().x, iconWorld.x, 0.01f);
    EXPECT_NEAR(mark->lossyScale().x, 0.8f, 0.01f);
    EXPECT_EQ(w.icon(0).size, engine::Image::kDefaultNativeSize);

    // Slot 0 is now 0.45 s into its animation and slot 1 only 0.35 s, so different scales prove
    // that each tick runs on its own clock.
    w.wait(0.35);  // slot 0 popped, slot 1 still popping
    EXPECT_NEAR(w.icon(0).localScale.x, 1.2f, 0.05f);
    EXPECT_LT(w.icon(1).localScale.x, 1.15f);
    w.wait(1.6);
    // A finished icon is shrunk to zero but stays active. Its dish layers are what gets switched
    // off.
    EXPECT_EQ(w.icon(0).localScale, engine::Vec3{});
    EXPECT_TRUE(w.icon(0).activeSelf());
    EXPECT_FALSE(dish0.plate->activeSelf());
    EXPECT_FALSE(dish0.meat->activeSelf());
    w.wait(0.2);
    EXPECT_EQ(w.icon(1).localScale, engine::Vec3{});
    // The check marks stay with the level, not with the shrunk icons.
    EXPECT_EQ(w.menu->checkMarksOut(), 2);
    EXPECT_NEAR(mark->lossyScale().x, 0.8f, 0.01f);
    EXPECT_EQ(w.icon(2).localScale.x, 0.8f);
}

TEST(OrderBanner, ShownAgainItRestoresIconsAndItsCheckMarksGoBackToThePool) {
    BannerWorld w;
    w.menu->SetDone(2);
    w.wait(2.5);
    ASSERT_EQ(w.icon(2).localScale, engine::Vec3{});
    engine::Object& mark = *w.scene.gm->object().findChild("Check");

    w.world->pool().despawn(*w.banner);
    EXPECT_TRUE(mark.pooledParked);
    EXPECT_EQ(w.menu->checkMarksOut(), 0);
    engine::Object* again = w.world->pool().spawn("Banner10", w.holder);
    // The pool hands back the same object, so the checks below test that showing it resets the
    // icons, not that a new copy starts out right.
    ASSERT_EQ(again, w.banner);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.icon(i).localScale, (engine::Vec3{0.8f, 0.8f, 1})) << i;
        EXPECT_EQ(w.icon(i).size, (engine::Vec2{80, 60})) << i;
        EXPECT_EQ(w.icon(i).get<game::Separation>()->activeLayers(), 0) << i;
    }
}

TEST(OrderBanner, SlotsPastTheIconsTickTheLastAndAnIconlessBannerIgnoresTicks) {
    BannerWorld w;
    // The banner has three icons, so slot 7 falls back to the last one, index 2.
    w.menu->SetDone(7);
    w.wait(0.45);
    EXPECT_GT(w.icon(2).localScale.x, 1.0f);
    EXPECT_EQ(w.icon(0).localScale.x, 0.8f);

    engine::Object& bare = w.world->create("Bare");
    auto& empty = bare.add<MenuOrder>();
    // The check mark prefab is set, so the missing icons are the only reason why no mark appears
    // and no sound plays.
    bare.add<game::OrderDoneSprite>().doneOrderPrefab = "Check";
    const int sounds = w.cashSounds();
    empty.SetDone(0);
    EXPECT_EQ(empty.checkMarksOut(), 0);
    EXPECT_EQ(w.cashSounds(), sounds);
}

}  // namespace
