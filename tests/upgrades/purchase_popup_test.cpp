// The purchase popup on a shipped screen: what a tap fills, the price it shows, and what Buy does
// after a purchase, at the top level, with too few gems and before the unlock level.
#include "engine/audio.h"
#include "engine/text.h"
#include "game/map/tutorial_flags.h"
#include "upgrade_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using upgrades_test::UpgradeScreen;

using PurchasePopupTest = UpgradeScreen;

std::string text(engine::World& w, std::string_view path) {
    engine::Object* o = w.find(path);
    return o ? o->get<engine::Text>()->text : "(none)";
}

int plays(engine::World& w, std::string_view clip) {
    auto* rec = w.audio().recording();
    return rec ? rec->count("play", clip) : -1;
}

TEST_F(PurchasePopupTest, ATapFillsLevelsValuesIconsAndStars) {
    store.setInt("Pan1", 2);
    open(1, 15);
    tap(1);
    ASSERT_TRUE(popupShown());
    auto& p = popup();
    EXPECT_EQ(p._typeName, 0);
    EXPECT_EQ(p.idProductItem, 1);
    EXPECT_EQ(p._price, 560);
    EXPECT_EQ(p._priceGem, 3);
    // Level numbers, then the pans' cook seconds at levels 2 and 3.
    EXPECT_EQ(text(w, "Upgrade1/PopupInfo/Values/Current"), "2");
    EXPECT_EQ(text(w, "Upgrade1/PopupInfo/Values/Next"), "3");
    EXPECT_EQ(text(w, "Upgrade1/PopupInfo/Values/CurrentMore"), "4");
    EXPECT_EQ(text(w, "Upgrade1/PopupInfo/Values/NextMore"), "3");
    EXPECT_EQ(p.setNew, 3);
    EXPECT_EQ(p.icoItem->sprite, "UpgradeIcon/RoundPans3");
    EXPECT_EQ(p.icoItemCurrent->sprite, "UpgradeIcon/RoundPans2");
    const auto star = [&](const char* row, int i) {
        return w.find(std::string("Upgrade1/PopupInfo/") + row + "/Star" + std::to_string(i))
            ->get<engine::Image>()
            ->sprite;
    };
    EXPECT_EQ(star("StarsCurrent", 1), "Star/Full");
    EXPECT_EQ(star("StarsCurrent", 2), "Star/Empty");
    EXPECT_EQ(star("StarsNext", 2), "Star/Full");
    // A plate shows its counts and keeps the cook time of the last fill.
    p.Closed();
    run(0.3);
    tap(3);
    EXPECT_EQ(text(w, "Upgrade1/PopupInfo/Values/Current"), "1");
    EXPECT_EQ(text(w, "Upgrade1/PopupInfo/Values/Next"), "2");
    EXPECT_EQ(p.setNew, 3);
}

// On the later kitchens' and Easter's own screens: a pan at level 2 shows levels and values, an
// ingredient never bought reads "0", and the nacho machine's two entry points give the same next value.
TEST_F(PurchasePopupTest, LaterKitchensAndEasterFillThePopupByTheStationsRule) {
    const auto tileOfType = [&](int type) -> game::upgrades::UpgradeTile& {
        for (auto* t : w.findObjectsOfType<game::upgrades::UpgradeTile>(true))
            if (t->stationType == type) return *t;
        ADD_FAILURE() << "no tile of type " << type;
        return *w.findObjectOfType<game::upgrades::UpgradeTile>(true);
    };
    // The four value texts a tile writes into (the popup's, shared by its tiles).
    const auto values = [](const game::upgrades::UpgradeTile& t) {
        std::vector<std::string> out;
        for (const auto* txt : {&t.txt1, &t.txt2, &t.txt3, &t.txt4})
            out.push_back(*txt ? (*txt)->text : std::string("(none)"));
        return out;
    };
    const struct { int kitchen, level; } cases[] = {{13, 470}, {38, 1470}, {game::kKitchenEaster, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kitchen);
        game::GameSetting::levelNumber(game::Mode::Easter) = c.level;
        open(c.kitchen, c.level);
        GameSetting::Round_Pan_Num = 2;
        auto& pan = tileOfType(0);
        pan.onPointerDown({});
        run(0.2);
        ASSERT_TRUE(popupShown());
        auto& p = popup();
        const auto pan2 = values(pan);
        EXPECT_EQ(pan2[0], "2");
        EXPECT_EQ(pan2[1], "3");
        EXPECT_EQ(std::to_string(p.setNew), pan2[3]) << "the value of level 3";

        p.Closed();
        run(0.3);
        auto& guac = tileOfType(8);
        if (game::upgrades::station(c.kitchen, 8)->level) *game::upgrades::station(c.kitchen, 8)->level = 0;
        guac.onPointerDown({});
        run(0.2);
        const auto fresh = values(guac);
        EXPECT_EQ(fresh[0], "0");
        EXPECT_EQ(std::to_string(p.setNew), fresh[1]);
        EXPECT_EQ(fresh[2], pan2[2]) << "the lower texts keep the pan's";

        p.Closed();
        run(0.3);
        auto& machine = tileOfType(14);
        machine.onPointerDown({});
        run(0.2);
        const int tapped = p.setNew;
        const auto byTap = values(machine);
        p.Closed();
        run(0.3);
        machine.ClickItem();
        run(0.2);
        EXPECT_EQ(p.setNew, tapped);
        const auto byClick = values(machine);
        EXPECT_EQ(byClick[1], byTap[3]) << "the button writes values where the tap writes levels";
        EXPECT_EQ(byClick[2], byTap[2]);
        p.Closed();
        run(0.3);
    }
}

TEST_F(PurchasePopupTest, ThePriceInCoinsOrEveryCoinAndGemsForTheRest) {
    open(1, 15);
    struct Case {
        int coins, gems;
        bool offer;
        const char* gemsDue;
        bool gemsShort;
    };
    // The round pans' next level costs 230.
    const Case cases[] = {{230, 0, false, "", false}, {200, 3, true, "1", false}, {100, 3, true, "4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        store.setInt("PlayerCoins", c.coins);
        store.setInt("PlayerGems1", c.gems);
        tap(1);
        auto& p = popup();
        EXPECT_EQ(p.orMenu->activeSelf(), c.offer);
        EXPECT_EQ(p.fullPrice->text, "230");
        EXPECT_EQ(p.fullPrice->object().localPosition.y, c.offer ? -126 : -198);
        EXPECT_EQ(p.fullPrice->color, c.offer ? p.colorRed : p.colorGreen);
        EXPECT_EQ(p.requiredNrCoins, c.coins);
        if (c.offer) {
            EXPECT_EQ(p.gemsCost->text, c.gemsDue);
            EXPECT_EQ(p.gemsCost->color, c.gemsShort ? p.colorRed : p.colorGreen);
        }
        p.Closed();
        run(0.3);
    }
}

TEST_F(PurchasePopupTest, BuyRaisesTheStationRefreshesTheScreenAndSendsTheUpgrades) {
    store.setInt("PlayerCoins", 300);
    store.setInt("TotalScore", 50);
    open(1, 15);
    EXPECT_TRUE(shown(tile(1), "Reco"));
    tap(1);
    popup().Upgrade();
    EXPECT_TRUE(popup().buySuccessful);
    EXPECT_EQ(store.getInt("Pan1", 0), 2);
    EXPECT_EQ(store.getInt("TimeMeat", 0), 4);
    EXPECT_EQ(GameSetting::TimeMeat, 4.0f);
    EXPECT_EQ(GameConstan::GetCoin(), 70);
    EXPECT_EQ(store.getInt("TotalScore", 0), 60);
    ASSERT_EQ(cloud.upgradeUploads.size(), 1u);
    EXPECT_EQ(cloud.upgradeUploads[0][0].Pan1Up, 2);
    // The badge moves on to the burger plates at once; the tile shows its new level after its load.
    EXPECT_FALSE(shown(tile(1), "Reco"));
    EXPECT_TRUE(shown(tile(3), "Reco"));
    const int coinsSent = cloud.sent("Coins"), gemsSent = cloud.sent("Gems");
    run(0.4);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(popup().object().localPosition.x, -1024);
    EXPECT_TRUE(tile(1).markers[1]->activeInHierarchy());
    EXPECT_EQ(tile(1).price, 560);
    run(0.5);
    EXPECT_NE(tile(1).object().find("StarUpgrade"), nullptr) << "the star lands on the tile after its pulse";
    EXPECT_EQ(plays(w, "Music/upgrade_sound_growing"), 0);
    run(1.2);
    EXPECT_EQ(cloud.sent("Coins"), coinsSent + 1) << "coins and gems go again 2 s after the purchase";
    EXPECT_EQ(cloud.sent("Gems"), gemsSent + 1);
}

TEST_F(PurchasePopupTest, TheThirdLevelSoundsTheGrowingStar) {
    store.setInt("PlayerCoins", 1000);
    store.setInt("PlayerGems1", 10);
    store.setInt("MeatUp", 2);
    open(1, 15);
    tap(8);
    buy();
    EXPECT_EQ(store.getInt("MeatUp", 0), 3);
    EXPECT_EQ(plays(w, "Music/upgrade_sound_growing"), 1);
    EXPECT_TRUE(shown(tile(8), "Max"));
}

TEST_F(PurchasePopupTest, BuyChangesNothingAtTheTopOrWhenTheWalletOrTheLevelFallsShort) {
    store.setInt("PlayerCoins", 100);
    store.setInt("PlayerGems1", 3);
    open(1, 15);
    // Raised to the top elsewhere while the popup is open: Buy stays open and writes nothing.
    tap(11);
    GameSetting::SodaUp = 3;
    buy();
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(store.getInt("SodaUp", 0), 1);
    popup().Closed();
    run(0.3);
    GameSetting::SodaUp = 1;
    // The round pans: 130 short, four gems due, three held.
    const int closes = plays(w, "Sounds/sound_button_closed");
    tap(1);
    buy();
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(store.getInt("Pan1", 0), 1);
    EXPECT_EQ(GameConstan::GetCoin(), 100);
    EXPECT_EQ(plays(w, "Sounds/sound_button_closed"), closes + 1);
    // The level played falls below the unlock level after the tap.
    store.setInt("PlayerCoins", 1000);
    tap(11);
    GameSetting::Num_Levels = 3;
    buy();
    EXPECT_EQ(store.getInt("SodaUp", 0), 1);
    EXPECT_TRUE(cloud.upgradeUploads.empty());
}

TEST_F(PurchasePopupTest, DuringTheUpgradeTutorialAFailedPurchaseClosesQuietly) {
    game::TutorialUpgrade::isTutorial = true;
    store.setInt("PlayerCoins", 0);
    store.setInt("PlayerGems1", 0);
    open(1, 15);
    tap(1);
    popup().Upgrade();
    run(0.2);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(plays(w, "Sounds/sound_button_closed"), 0);
}

}  // namespace
