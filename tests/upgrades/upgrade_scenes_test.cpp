// Every shipped upgrade screen: its scene, its tiles and their table rows, its icons and recommendation
// steps; the way back to the map, and the upgrade tutorial's panels.
#include "engine/log.h"
#include "game/map/tutorial_flags.h"
#include "game/state/upgrade_tables.h"
#include "game/upgrades/item_imgs.h"
#include "game/upgrades/screen_parts.h"
#include "game/upgrades/upgrade_data.h"
#include "game/upgrades/upgrade_manage.h"
#include "game/upgrades/upgrades_recommended.h"
#include "upgrade_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using game::upgrades::UpgradeTile;
using upgrades_test::UpgradeScreen;

using UpgradeScenes = UpgradeScreen;

// The loop follows the shipped screen list, so a newly shipped screen gets the same checks without
// a change here; only the counts are written out by hand. SCOPED_TRACE names the screen in a
// failure, since the same lines run for each.
TEST_F(UpgradeScenes, EveryScreenHasItsTilesIconsAndRecommendationSteps) {
    const auto screens = game::upgrades::screens(game::upgrades::UpgradeData::shipped());
    ASSERT_EQ(screens.size(), 41u) << "restaurants 1 to 40 and Easter";
    // Christmas does have an upgrade scene number, which is why the optional is dereferenced; what
    // must be absent is a scene under that number.
    EXPECT_EQ(w.scenes().byNumber(*game::scenes::eventUpgrade(game::Mode::Christmas)), nullptr)
        << "the Christmas restaurant has no upgrade screen";
    // Started before the loop and read after it, so one capture covers the loading, the tiles and
    // the popups of all the screens.
    engine::log::Capture log;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        // The last level of the band, or of the Easter run: nothing is locked.
        GameSetting::Num_Levels_Easter = 30;
        // Easter tiles compare Num_Levels_Easter, set to 30 above, so the ordinary level does not
        // matter there and 1 will do.
        const int level = screen.kitchen == game::kKitchenEaster ? 1 : game::lastLevelOf(screen.kitchen);
        open(screen.kitchen, level);
        EXPECT_EQ(w.activeSceneName(), screen.name);
        const auto tiles = w.findObjectsOfType<UpgradeTile>(true);
        EXPECT_EQ(tiles.size(), screen.kitchen == 2 ? 17u : 16u);
        const auto* imgs = game::ItemImgs::instance.get();
        ASSERT_NE(imgs, nullptr);
        for (const UpgradeTile* t : tiles) {
            EXPECT_TRUE(t->loaded()) << t->object().name();
            EXPECT_EQ(t->classSuffix(), game::upgrades::classSuffix(screen.kitchen));
            EXPECT_EQ(t->kitchen(), screen.kitchen);
            // The three ranks of its product are in the restaurant's table, and so are their pictures.
            for (int rank = 1; rank <= 3; ++rank) {
                EXPECT_TRUE(game::upgrades::upgradeRowOf(screen.kitchen, t->idProduct, rank));
                EXPECT_NE(imgs->GetIco(t->idProduct, rank), nullptr) << t->idProduct << "_" << rank;
            }
        }
        const auto* reco = w.findObjectOfType<game::UpgradesRecommended>(true);
        ASSERT_NE(reco, nullptr);
        EXPECT_EQ(reco->recoOrder.size(), screen.kitchen == 1 ? 24u : 30u);
        for (std::size_t i = 0; i < reco->recoOrder.size(); ++i) {
            // The recommendation passes over a step without a tile, so a lost reference would only
            // shift its choice quietly. This check makes it fail.
            const engine::Object* o = reco->recoOrder[i].get();
            EXPECT_TRUE(o && o->get<UpgradeTile>()) << "step " << i;
        }
        // A tap at each level below the top fills the popup, its pictures included.
        for (int idProduct : {1, 16}) {
            // The popup has to be closed between the two taps, or it would still be up from
            // product 1 and the check for product 16 would prove nothing.
            tap(idProduct);
            EXPECT_TRUE(popupShown());
            popup().Closed();
            run(0.3);
        }
    }
    EXPECT_EQ(log.count("imposibil"), 0);
    EXPECT_EQ(log.count(engine::log::Level::Error), 0);
}

// targetScene() is asked directly for the choice of map, then one real click is followed all the
// way: origin noted, coins sent, overlay shown, scene changed.
TEST_F(UpgradeScenes, TheBackButtonLeadsToTheEventsMapOrTheCurrentWorlds) {
    open(1, 12);
    auto* manage = w.findObjectOfType<game::UpgradeManage>(true);
    ASSERT_NE(manage, nullptr);
    EXPECT_TRUE(game::UpgradeVisit::fromUgrade);
    EXPECT_EQ(manage->targetScene(), 2);
    manage->easterEvent = true;
    EXPECT_EQ(manage->targetScene(), *game::scenes::eventMap(game::Mode::Easter));
    // easterEvent is still true here, so both flags are set and the result shows which one takes
    // precedence.
    manage->christmasEvent = true;
    EXPECT_EQ(manage->targetScene(), *game::scenes::eventMap(game::Mode::Christmas)) << "Christmas wins";
    open(6, 160);
    GameConstan::unlockedRestaurant[5] = true;
    // open() has loaded another scene, so the object is looked up again. The new one must start
    // without the event flags set on the old one, otherwise the target would be the Christmas map
    // and not 11.
    manage = w.findObjectOfType<game::UpgradeManage>(true);
    EXPECT_EQ(manage->targetScene(), 11) << "level 160 is world 2's";

    // The count is compared as a difference, so coins sent while the screens were opened do not
    // disturb the check.
    const int coinsSent = cloud.sent("Coins");
    w.find("Upgrade6/Header/Back")->get<engine::Button>()->click();
    EXPECT_EQ(GameConstan::comingToMapFrom, "Upgrades");
    EXPECT_EQ(cloud.sent("Coins"), coinsSent + 1);
    EXPECT_NE(w.findShown("LoadingAnimation"), nullptr) << "the overlay shows with the tap";
    // The scene changes between 0.5 and 1.0 seconds after the click: at the first look the upgrade
    // screen is still active, at the second the map is.
    run(0.5);
    EXPECT_EQ(w.activeSceneNumber(), *game::scenes::upgradeScene(6));
    run(0.5);
    EXPECT_EQ(w.activeSceneNumber(), 11);
}

TEST_F(UpgradeScenes, TheEasterScreenGoesBackToTheEasterMap) {
    // The level passed is an ordinary one, so arriving at the Easter map shows that the event
    // decides the target and not the level.
    open(game::kKitchenEaster, 700);
    w.findShown("Back")->get<engine::Button>()->click();
    run(1.2);
    EXPECT_EQ(w.activeSceneNumber(), *game::scenes::eventMap(game::Mode::Easter));
}

TEST_F(UpgradeScenes, TheTutorialShowsItsStepsInTurnAndFinishes) {
    // The panel is looked up at each call, so the lambda still works after the scene is opened
    // again. A missing panel counts as hidden, and a hidden Tutorial parent hides its steps too.
    const auto stepShown = [&](int i) {
        engine::Object* o = w.find("Upgrade1/Tutorial/Step" + std::to_string(i));
        return o && o->activeInHierarchy();
    };
    open(1, 5);
    EXPECT_FALSE(stepShown(0)) << "no tutorial running";

    // The flag is set first and the screen opened again, because the tutorial comes up with the
    // scene.
    game::TutorialUpgrade::isTutorial = true;
    open(1, 5);
    EXPECT_TRUE(stepShown(0));
    auto* tutorial = game::TutorialUpgrade::instance.get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->SetStep(4);
    EXPECT_EQ(tutorial->currentStep, 4);
    EXPECT_TRUE(stepShown(0)) << "an unknown step changes no panel";
    // Each Next button leads to its own fixed step, not to the one after currentStep: the loop
    // starts with currentStep at 4 from the call above, and the click on panel 0 still gives 1.
    for (int i = 0; i < 3; ++i) {
        w.find("Upgrade1/Tutorial/Step" + std::to_string(i) + "/Next")->get<engine::Button>()->click();
        run(0.05);
        EXPECT_EQ(tutorial->currentStep, i + 1);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(stepShown(j), j == i + 1);
    }
    w.find("Upgrade1/Tutorial/Step3/Next")->get<engine::Button>()->click();
    EXPECT_FALSE(game::TutorialUpgrade::isTutorial);
    EXPECT_EQ(store.getInt("TutorialUpgrade", 0), 1);
    EXPECT_FALSE(w.find("Upgrade1/Tutorial")->activeSelf());
}

TEST_F(UpgradeScenes, TheWalletFollowsEveryChange) {
    // Stored before open(), so the header starts from 40. The screen is not opened again
    // afterwards: the additions must reach the texts by themselves, 40 + 25 = 65 coins, and 5 gems
    // after adding 2 means 3 to begin with.
    store.setInt("PlayerCoins", 40);
    open(1, 15);
    EXPECT_EQ(w.find("Upgrade1/Header/Wallet/CoinCount")->get<engine::Text>()->text, "40");
    GameConstan::AddCoin(25);
    GameConstan::AddGem(2);
    EXPECT_EQ(w.find("Upgrade1/Header/Wallet/CoinCount")->get<engine::Text>()->text, "65");
    EXPECT_EQ(w.find("Upgrade1/Header/Wallet/GemCount")->get<engine::Text>()->text, "5");
}

}  // namespace
