// New-ingredient highlight of restaurants 2 to 6 and the self-returning star effect.
#include <gtest/gtest.h>

#include "game/kitchen/ingredient_highlight.h"
#include "game/kitchen/station_effects.h"
#include "kitchen/r2_6_scene.h"

namespace {

using namespace kitchen_test;
using game::burrito::IngredientHighlight;

class BurritoHighlightTest : public KitchenTest {
  protected:
    // The station of `kind` carries the highlight; the taco's second object is the meat station.
    IngredientHighlight& highlight(Function kind) {
        world->pool().registerTemplate("Star", [](engine::Object& o) { o.add<game::EffectUpgrade>(); });
        engine::Object& o = *stations.at(kind);
        IngredientHighlight* h =
            &game::burrito::addForRestaurant<game::burrito::HighlightOf, IngredientHighlight>(o, restaurant);
        h->starUpgrade = "Star";
        h->taco = Ref(o);
        h->meat = stations.at(Function::Meat);
        world->frames(1);
        return *h;
    }
    int stars(engine::Object& parent) {
        int n = 0;
        for (const auto& c : parent.children()) n += c->activeSelf() && world->pool().isSpawned(*c) ? 1 : 0;
        return n;
    }
};

// Restaurant 2's food table brings the taco in on level 17.
TEST_F(BurritoHighlightTest, TacoLevelPopsBothObjectsOnceWithTwoStars) {
    prepare(2);
    game::GameSetting::Num_Levels = 17;
    build(2);
    auto& h = highlight(Function::Taco);
    EXPECT_TRUE(h.started());
    EXPECT_EQ(store->getInt("OpenTaco"), 1);  // written before anything shows
    engine::Object& taco = *stations.at(Function::Taco);
    engine::Object& meat = *stations.at(Function::Meat);
    wait(3.45);
    EXPECT_EQ(stars(taco) + stars(meat), 0);
    wait(0.7);
    EXPECT_EQ(stars(taco), 1);
    EXPECT_EQ(stars(meat), 1);
    EXPECT_EQ(taco.localScale, engine::Vec3::one());
    // Each star goes back to the pool by itself 1.2 s later.
    wait(1.3);
    EXPECT_EQ(stars(taco) + stars(meat), 0);
    EXPECT_EQ(world->pool().parkedCount("Star"), 2);

    // Replaying the level: the key is there, nothing fires.
    restart();
    store->setInt("OpenTaco", 5);
    prepare(2);
    game::GameSetting::Num_Levels = 17;
    build(2);
    EXPECT_FALSE(highlight(Function::Taco).started());
}

// The introducing levels are the food table's: restaurant 2's chilli on 26, restaurant 3's taco on 42,
// restaurant 4's nachos on 79 and yogurt on 97 (its chilli is on the menu from its first level), restaurant
// 5's yogurt on 127.
TEST_F(BurritoHighlightTest, OnlyTheIntroducedStationOfItsLevelOutsideEvents) {
    struct Case {
        int restaurant, level;
        Function kind;
        bool fires;
        bool christmas;
    };
    for (const Case c :
         {Case{2, 26, Function::Chilli, true, false}, Case{2, 26, Function::Salad, false, false},
          Case{2, 26, Function::Chilli, false, true}, Case{2, 35, Function::Chilli, false, false},
          Case{4, 97, Function::Yogurt, true, false}, Case{4, 75, Function::Yogurt, false, false},
          Case{4, 71, Function::Chilli, false, false}, Case{4, 79, Function::Nacho, true, false},
          Case{6, 159, Function::MachineNacho, false, false},  // the nacho station, not the machine
          Case{5, 127, Function::Yogurt, true, false}, Case{3, 42, Function::Taco, true, false},
          Case{3, 72, Function::Taco, false, false}}) {
        restart();
        prepare(c.restaurant);
        game::GameSetting::Num_Levels = c.level;
        build(c.restaurant);
        gm->christmasEvent = c.christmas;
        if (!stations.count(c.kind)) continue;
        EXPECT_EQ(highlight(c.kind).started(), c.fires) << c.restaurant << " level " << c.level;
    }
}

TEST_F(BurritoHighlightTest, EffectGoesBackToThePoolEveryTimeItIsShown) {
    build(4);
    world->pool().registerTemplate("Star", [](engine::Object& o) { o.add<game::EffectUpgrade>(); });
    for (int round = 0; round < 3; ++round) {
        engine::Object* star = world->pool().spawn("Star", &gm->object());
        ASSERT_NE(star, nullptr);
        wait(1.1);
        EXPECT_TRUE(world->pool().isSpawned(*star)) << round;
        wait(0.2);
        EXPECT_FALSE(world->pool().isSpawned(*star)) << round;
        EXPECT_EQ(world->pool().parkedCount("Star"), 1);  // the same copy each time
    }
}

TEST_F(BurritoHighlightTest, ButtonAttentionCycleEndsAtRest) {
    build(3);
    engine::Object& button = world->create("Try", &gm->object());
    engine::Object& bg = world->create("Bg", &button);
    bg.localRotation = 12;
    bg.localScale = {0.5f, 0.5f, 1};
    auto& anim = button.add<game::TryButtonAnimation>();
    anim.Background = Ref(bg);
    world->frames(1);
    wait(0.5);
    EXPECT_LT(bg.localPosition.y, 0);  // the first cycle starts at once
    wait(2.45);
    EXPECT_NEAR(bg.localRotation, 0, 1e-3);
    EXPECT_NEAR(bg.localScale.x, 1, 0.02);
    EXPECT_NEAR(bg.localPosition.y, 0, 1e-3);
}

}  // namespace
