// The small map and popup parts: the pooled timed return, the timed switch, the map buttons shown by
// level and the reset with its confirmation.
#include "game/map/small_components.h"

#include "game/state/game_constan.h"
#include "map_fixture.h"

namespace {

using game::GameConstan;

class SmallParts : public map_test::MapTest {};

TEST_F(SmallParts, APooledCopyReturnsAfterItsTimeOnEveryShow) {
    w.pool().registerTemplate("Sparkle", [](engine::Object& o) { o.add<game::TimerLife>().time = 2; });
    engine::Object& parent = w.create("Holder");
    // Several rounds are needed because a pooled copy can be handed out again: its timer has to
    // start afresh on every show, not just on the first.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        engine::Object* copy = w.pool().spawn("Sparkle", &parent);
        ASSERT_NE(copy, nullptr);
        // With a time of 2, the copy is still active at 1.5 s and gone at 2.5 s.
        w.advance(1.5);
        EXPECT_TRUE(copy->activeSelf());
        w.advance(1);
        EXPECT_FALSE(copy->activeSelf());
    }
}

TEST_F(SmallParts, TheTimedSwitchFiresHalfASecondEarlyOnlyWhenAutomatic) {
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        engine::Object& holder = w.create("Switch");
        engine::Object& target = w.create("Target");
        target.setActive(false);
        // Inactive until its fields are set, so the timer does not start on default values.
        holder.setActive(false);
        auto& u = holder.add<game::MyUnhider>();
        u._timer = 3;
        u.Automatic = automatic;
        u.canBePaused = true;
        u.UnhideObj = engine::Ref<engine::Object>(target);
        holder.setActive(true);
        // Half a second early means 3 - 0.5 = 2.5 s, so the target is still hidden at 2.4 s and
        // shown at 2.6 s. Without Automatic it stays hidden.
        w.advance(2.4);
        EXPECT_FALSE(target.activeSelf());
        w.advance(0.2);
        EXPECT_EQ(target.activeSelf(), automatic);
        holder.destroy();
        target.destroy();
        // Lets the destroyed objects go before the next pass creates others with the same names.
        w.advance(0.1);
    }
}

TEST_F(SmallParts, MapButtonsShowFromTheirLevels) {
    using Fields = engine::Ref<engine::Object> game::HideSoonButsMap::*;
    // The order must match the columns of shown in the rows below, as both are read by the same
    // index. Index 5 is videoAdBut.
    const Fields fields[] = {
        &game::HideSoonButsMap::achievementsBut, &game::HideSoonButsMap::dailyTaskBut,
        &game::HideSoonButsMap::subscribeBut,    &game::HideSoonButsMap::cupcakesBut,
        &game::HideSoonButsMap::reviewBut,       &game::HideSoonButsMap::videoAdBut,
        &game::HideSoonButsMap::cookbookBut,     &game::HideSoonButsMap::worldBut,
        &game::HideSoonButsMap::newGameBut,      &game::HideSoonButsMap::collectiblesBut};
    // At level 5 the first seven buttons show, at level 8 all ten. Without the key none do, except
    // the video button on the Mac build. The empty braces set all ten to false.
    const struct {
        int levels;  // -1: no key
        GameConstan::BuildType build;
        std::array<bool, 10> shown;
    } rows[] = {
        {5,
         GameConstan::BuildType::GooglePlay,
         {true, true, true, true, true, true, true, false, false, false}},
        {8, GameConstan::BuildType::GooglePlay, {true, true, true, true, true, true, true, true, true, true}},
        {-1, GameConstan::BuildType::GooglePlay, {}},
        {-1,
         GameConstan::BuildType::Mac,
         {false, false, false, false, false, true, false, false, false, false}},
    };
    // The build type is static, so it is saved here and put back at the end for the tests that
    // follow.
    const GameConstan::BuildType build = GameConstan::buildType;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.levels);
        ASSERT_TRUE(store.deleteAll());
        if (r.levels >= 0) store.setInt(game::keys::kLevels, r.levels);
        GameConstan::buildType = r.build;
        engine::Object& holder = w.create("Buttons");
        holder.setActive(false);
        auto& h = holder.add<game::HideSoonButsMap>();
        std::vector<engine::Object*> buttons;
        for (const Fields f : fields) {
            // Named by the count before the push: B0, B1 and so on up to B9.
            engine::Object& b = holder.createChild(std::string("B").append(std::to_string(buttons.size())));
            h.*f = engine::Ref<engine::Object>(b);
            buttons.push_back(&b);
        }
        // A second video button follows the first one's rule.
        engine::Object& gift = holder.createChild("Gift");
        h.moreVideoButs.emplace_back(gift);
        holder.setActive(true);
        w.advance(0.05);
        for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->activeSelf(), r.shown[i]) << i;
        EXPECT_EQ(gift.activeSelf(), r.shown[5]);
        holder.destroy();
        w.advance(0.05);
    }
    GameConstan::buildType = build;
}

// Counts the sign-outs and reports signed out after the first, as a real session would.
struct SignOutCounter : game::CloudSync {
    bool on = true;
    int signOuts = 0;
    bool signedIn() const override { return on; }
    void signOut() override {
        ++signOuts;
        on = false;
    }
};

TEST_F(SmallParts, ResetAsksFirstThenSignsOutAndDeletesEverything) {
    SignOutCounter cloud;
    game::StateServices services;
    services.store = &store;
    services.world = &w;
    services.cloud = &cloud;
    // Bound before the title opens, so the reset finds this cloud and the fixture's own store.
    game::state::bind(services);
    openTitle();
    store.setInt(game::keys::kLevels, 40);
    store.setInt(game::keys::kPlayerCoins, 999);
    press("Canvas/Reset/ResetGame");
    EXPECT_TRUE(shown("Canvas/Reset/ResetConfirm"));
    EXPECT_EQ(store.getInt(game::keys::kLevels), 40);
    // No keeps everything.
    press("Canvas/Reset/ResetConfirm/Panel/No");
    run(0.5);
    EXPECT_FALSE(shown("Canvas/Reset/ResetConfirm"));
    EXPECT_EQ(store.getInt(game::keys::kPlayerCoins), 999);
    // Refusing must leave the session alone as well as the save.
    EXPECT_EQ(cloud.signOuts, 0);

    // Asked again from the start, which also shows that the popup can be reopened after a No.
    press("Canvas/Reset/ResetGame");
    press("Canvas/Reset/ResetConfirm/Panel/Yes");
    EXPECT_EQ(cloud.signOuts, 1);
    // hasKey is used because reading a number could not tell a deleted key from a stored default.
    EXPECT_FALSE(store.hasKey(game::keys::kLevels));
    EXPECT_FALSE(store.hasKey(game::keys::kPlayerCoins));
    run(0.1);
    // The player ends on the title, scene 1, after the reset.
    EXPECT_EQ(w.activeSceneNumber(), 1);
}

}  // namespace
