// Steps every restaurant's tiles and clocks share: the combo count and the clock's cooking loop.
#include "game/serving/serve_steps.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/level/game_manage.h"
#include "game/state/sound.h"

namespace {

using game::GameManage;

TEST(ServeSteps, TheComboCountsOnWithinTheGapAndBadgesTheThirdFourthAndFifthServe) {
    struct Case {
        int count;
        float sinceLast;
        int badge;
        int countAfter;
    };
    // A gap of exactly 1.0 s still continues the run, so count 2 becomes 3 with badge 3, while 1.5
    // s breaks it: count 3 drops to 1 with no badge. The fifth serve earns badge 5 and wraps the
    // count to 0, so the serve after it counts as 1 again.
    const Case cases[] = {
        {0, 0, 0, 1}, {1, 0.5f, 0, 2}, {2, 1.0f, 3, 3}, {3, 0, 4, 4},
        {4, 0, 5, 0}, {3, 1.5f, 0, 1}, {0, 9.0f, 0, 1},
    };
    for (const Case& c : cases) {
        GameManage::coutCombo = c.count;
        GameManage::coutTimeCombo = c.sinceLast;
        EXPECT_EQ(game::serving::countCombo(), c.badge) << c.count << " after " << c.sinceLast << " s";
        EXPECT_EQ(GameManage::coutCombo, c.countAfter) << c.count << " after " << c.sinceLast << " s";
        EXPECT_EQ(GameManage::coutTimeCombo, 0) << "every serve starts the gap again";
    }
    // The count is static and outlives this test, so it is cleared for whichever test runs next.
    GameManage::coutCombo = 0;
}

TEST(ServeSteps, TheCookingLoopRepeatsExceptOnADrinkCupAndWaitsForAShownSource) {
    engine::World world;
    world.scenes().add(0, "Test", [](engine::Object&) {});
    world.loadSceneNow(0);
    game::SettingSoundMusic::volumeSound = 0.5f;
    // The two passes differ only in the name of the clock's parent, so that name alone decides
    // whether the clip loops.
    for (const char* station : {"Coke", "Meat"}) {
        engine::Object& clock = world.create("Clock", &world.create(station));
        auto& source = clock.add<engine::AudioSource>();
        EXPECT_TRUE(game::serving::startCookingSound(&source, clock, "Music/cooking")) << station;
        EXPECT_EQ(source.clip, "Music/cooking") << station;
        EXPECT_EQ(source.loop, std::string(station) != "Coke") << station;
        EXPECT_FLOAT_EQ(source.volume(), 0.5f) << station;
        EXPECT_TRUE(source.isPlaying()) << station;
    }
    // A hidden clock gets false and keeps its empty clip; a null source is refused the same way.
    engine::Object& hidden = world.create("Clock", &world.create("Meat"));
    hidden.setActive(false);
    auto& later = hidden.add<engine::AudioSource>();
    EXPECT_FALSE(game::serving::startCookingSound(&later, hidden, "Music/cooking"));
    EXPECT_FALSE(game::serving::startCookingSound(nullptr, hidden, "Music/cooking"));
    EXPECT_TRUE(later.clip.empty()) << "a source not yet shown is left alone";
    // The volume is static too and must not stay at 0.5.
    game::SettingSoundMusic::volumeSound = 0;
}

}  // namespace
