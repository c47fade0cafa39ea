// The seasonal maps from seeded saves: their scenes and roads, the first-visit description, the buttons
// by the event's progress and stars, the collectible counts, the end prize's rule and its claim.
#include <filesystem>
#include <fstream>

#include "game/map/event_table.h"
#include "game/meta/event_rewards.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "map_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using game::Mode;
namespace keys = game::keys;

// Each test writes its save before openEvent, because the map takes progress, stars and counts
// from the store while it loads.
class EventMap : public map_test::MapTest {
  protected:
    // The map is taken from the instance after the load, so the returned reference stands for the
    // scene just opened. Tests that loop over events fetch it anew each time.
    game::LoadData& openEvent(Mode m) {
        const auto scene = game::scenes::eventMap(m);
        EXPECT_TRUE(scene && w.loadSceneNow(*scene)) << game::modeName(m);
        game::LoadData* map = game::LoadData::instance.get();
        EXPECT_NE(map, nullptr);
        return *map;
    }
    // An unset reference counts as not shown. Only the popup's own switch is read, not whether its
    // parents are active.
    [[nodiscard]] bool popupShown(const engine::Ref<engine::Object>& popup) const {
        return popup && popup->activeSelf();
    }
    // Gives three stars to the first count collectible levels. The same level list serves every
    // event, and count must not exceed its length.
    void collectibleStars(Mode m, int count) {
        for (int i = 0; i < count; ++i) store.setInt(keys::modeStar(m, GameConstan::levelsSnowflake[i]), 3);
    }
};

TEST_F(EventMap, EveryEventHasItsMapWithThirtyButtonsAndAFirstVisitDescription) {
    for (const game::EventRow& row : game::eventRows()) {
        SCOPED_TRACE(std::string(game::modeName(row.mode)));
        auto& map = openEvent(row.mode);
        EXPECT_EQ(map.mode(), row.mode);
        EXPECT_EQ(map.MAP_NR, row.world);
        // Stops the test on a wrong number, since the lines below reach for single buttons.
        ASSERT_EQ(map.Drag_Level.size(), 30u);
        EXPECT_TRUE(button(1).unlock);
        EXPECT_FALSE(button(2).unlock);
        EXPECT_TRUE(popupShown(map.eventDescriptionPopup(row.mode)));
        EXPECT_FALSE(popupShown(map.eventPrizePopup(row.mode)));
        engine::Object* text = w.find("WorldMap/MapPopups/EventDescription/Panel/Text");
        ASSERT_NE(text, nullptr);
        // Compares the key and not the text, so the result doesn't depend on the language.
        EXPECT_EQ(text->get<engine::Text>()->localizationKey(), row.description);
        // Seasonal roads have no gates, chests, world buttons or endless entry.
        EXPECT_EQ(w.find("WorldMap/Stage/Road/Gates")->childCount(), 0u);
        EXPECT_FALSE(shown("WorldMap/NextWorld"));
        EXPECT_EQ(w.find("WorldMap/InfinityEntry"), nullptr);
    }
    // The loop above runs over whatever rows were loaded. Without this count, a row the loader
    // drops would go unnoticed.
    EXPECT_EQ(game::eventRows().size(), 5u);
}

TEST_F(EventMap, ButtonsFollowTheEventsProgressAndStarsNotTheMainMaps) {
    progress(20);
    // The main progress of 20 would open button 5. The event's own 4 keeps it shut.
    store.setInt("HalloweenLevels24", 4);
    store.setInt(keys::modeStar(Mode::Halloween, 1), 3);
    store.setInt(keys::modeStar(Mode::Halloween, 2), 1);
    stars(3, 3);  // a main-map star, not the event's
    auto& map = openEvent(Mode::Halloween);
    EXPECT_TRUE(button(4).unlock);
    EXPECT_FALSE(button(5).unlock);
    EXPECT_EQ(button(1).numberStar, 3);
    EXPECT_EQ(button(2).numberStar, 1);
    EXPECT_EQ(button(3).numberStar, 0);
    // Progress 4 is no first visit, so the description stays away.
    EXPECT_FALSE(popupShown(map.eventDescriptionPopup(Mode::Halloween)));
    // No key is granted on a seasonal map, whatever its stars.
    EXPECT_EQ(store.getInt(keys::kNrCurrentKeys, 0), 0);
}

TEST_F(EventMap, TheNewLevelFlagIsClearedAndLevelTwoShowsNoEffect) {
    const struct {
        int level;
        bool effect;
    } rows[] = {{2, false}, {5, true}};
    for (const auto& r : rows) {
        store.setInt("EasterLevels24", r.level);
        // Set again each round, because opening the map clears it.
        store.setBool("openNewEasterLevel", true);
        openEvent(Mode::Easter);
        EXPECT_FALSE(store.getBool("openNewEasterLevel")) << r.level;
        // The effect belongs to the button of the level just reached. At level 2 the flag is set
        // as well, yet no effect may appear.
        EXPECT_EQ(button(r.level).object().findChild("NewLevelEffect") != nullptr, r.effect) << r.level;
    }
}

TEST_F(EventMap, ThePrizeShowsAfterLevelThirtyAndForChristmasOnlyWithAllSnowflakes) {
    // Progress 31 means level 30 is won; 30 means it isn't, and then a full count doesn't help.
    // Christmas accepts either a count of 10 or ten levels with three stars: 9 and 9 fails, 9 and
    // 10 passes. Easter with a count of 9 gets nothing either, while Halloween and Spring need no
    // count at all. A prize already claimed stays away even when everything else is met.
    const struct {
        Mode mode;
        int progress;
        int collected;        // the event's count key, -1: not set
        int threeStarLevels;  // collectible levels with three stars
        bool ended;
        bool shown;
    } rows[] = {
        {Mode::Christmas, 31, 10, 0, false, true},  {Mode::Christmas, 31, 9, 9, false, false},
        {Mode::Christmas, 31, 9, 10, false, true},  {Mode::Christmas, 30, 10, 10, false, false},
        {Mode::Christmas, 31, 10, 10, true, false}, {Mode::Easter, 31, 10, 0, false, true},
        {Mode::Easter, 31, 9, 0, false, false},     {Mode::Halloween, 31, -1, 0, false, true},
        {Mode::Spring, 31, -1, 0, false, true},     {Mode::Thanksgiving, 30, -1, 0, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(game::modeName(r.mode)) + " " + std::to_string(r.progress) + " " +
                     std::to_string(r.collected) + " " + std::to_string(r.threeStarLevels));
        ASSERT_TRUE(store.deleteAll());
        store.setInt(keys::modeLevels(r.mode), r.progress);
        const game::EventRow* row = game::eventRow(r.mode);
        ASSERT_NE(row, nullptr);
        // The key comes from the event's own collectible row. With -1 it stays unset, which is not
        // the same as a stored 0.
        if (r.collected >= 0) store.setInt(game::collectibleLoader(row->collectibles).countKey, r.collected);
        collectibleStars(r.mode, r.threeStarLevels);
        if (r.ended) store.setInt(keys::seasonEnded(r.mode), 1);
        auto& map = openEvent(r.mode);
        EXPECT_EQ(popupShown(map.eventPrizePopup(r.mode)), r.shown);
    }
}

TEST_F(EventMap, CollectibleCountsRiseToTheWonOnesOnlyOnChristmasAndEaster) {
    // For Christmas and Easter the larger number wins: 4 won with 6 stored stays 6, 4 won with 2
    // stored becomes 4, and 3 won with 0 stored becomes 3. Halloween keeps its stored 1 although 3
    // are won.
    const struct {
        Mode mode;
        const char* wonPrefix;
        const char* countKey;
        int won, stored, expected;
        bool christmas;
    } rows[] = {
        {Mode::Christmas, "SnowflakeUnlocked22_", "NrCurrentSnowflake24", 4, 6, 6, true},
        {Mode::Christmas, "SnowflakeUnlocked22_", "NrCurrentSnowflake24", 4, 2, 4, true},
        {Mode::Easter, "EggsUnlocked23_", "NrCurrentEggs24", 3, 0, 3, false},
        {Mode::Halloween, "EggsUnlocked_", "NrCurrentEggs", 3, 1, 1, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(game::modeName(r.mode)) + " stored " + std::to_string(r.stored));
        ASSERT_TRUE(store.deleteAll());
        for (int i = 0; i < r.won; ++i)
            store.setInt(std::string(r.wonPrefix).append(std::to_string(GameConstan::levelsSnowflake[i])), 1);
        store.setInt(r.countKey, r.stored);
        openEvent(r.mode);
        // Christmas has its own count and list. The other events here are read through the egg
        // ones.
        EXPECT_EQ(r.christmas ? GameConstan::nrCurrentSnowflake : GameConstan::nrCurrentEggs, r.expected);
        EXPECT_EQ(store.getInt(r.countKey), r.expected);
        const auto& won = r.christmas ? GameConstan::unlockedSnowflake : GameConstan::unlockedEggs;
        EXPECT_TRUE(won[0]);
        // The won entries are 0 to won - 1, so this index is the first one that must still be
        // false.
        EXPECT_FALSE(won[static_cast<std::size_t>(r.won)]);
    }
}

TEST_F(EventMap, ClaimingThePrizePaysResetsTheEventAndGoesBackToTheWorldMap) {
    const struct {
        Mode mode;
        int noBurn, doubleCoins, fastCook;
        bool resetsCount;
    } rows[] = {{Mode::Halloween, 4, 2, 3, false}, {Mode::Christmas, 5, 3, 4, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(game::modeName(r.mode)));
        ASSERT_TRUE(store.deleteAll());
        GameSetting::Num_Levels = 250;
        store.setInt(keys::modeLevels(r.mode), 31);
        store.setInt(keys::kNrCurrentSnowflake, 10);
        // One past the last level, because the claim has to remove the star key of level 31 as
        // well.
        for (int n = 1; n <= 31; ++n) store.setInt(keys::modeStar(r.mode, n), 3);
        auto& map = openEvent(r.mode);
        engine::Object* popup = map.eventPrizePopup(r.mode).get();
        ASSERT_TRUE(popup && popup->activeSelf());
        EXPECT_EQ(w.find("WorldMap/MapPopups/EventPrize/Panel/Gems/Value")->get<engine::Text>()->text,
                  "+500");
        EXPECT_EQ(w.find("WorldMap/MapPopups/EventPrize/Panel/Coins/Value")->get<engine::Text>()->text,
                  "+25000");
        // Gems are compared with the amount before the claim. Coins are expected as a plain total,
        // so they must start from 0 on an empty save.
        const int gems = GameConstan::GetGem();
        press("WorldMap/MapPopups/EventPrize/Panel/Claim");
        EXPECT_EQ(GameConstan::GetGem(), gems + 500);
        EXPECT_EQ(GameConstan::GetCoin(), 25000);
        EXPECT_EQ(store.getInt(keys::kNumberNotFire), r.noBurn);
        EXPECT_EQ(store.getInt(keys::kNumberDoubleCoin), r.doubleCoins);
        EXPECT_EQ(store.getInt(keys::kNumberFastCook), r.fastCook);
        // Thirty cupcakes, up to the cupcake limit.
        EXPECT_EQ(store.getInt(keys::kNumberCupCake), GameConstan::maxCupcakes);
        EXPECT_EQ(store.getInt(keys::seasonEnded(r.mode)), 1);
        // The progress starts over at 1, and the ended mark set beside it is what keeps the prize
        // from being offered again.
        EXPECT_EQ(store.getInt(keys::modeLevels(r.mode)), 1);
        EXPECT_EQ(GameSetting::levelNumber(r.mode), 1);
        EXPECT_FALSE(store.hasKey(keys::modeStar(r.mode, 1)));
        EXPECT_FALSE(store.hasKey(keys::modeStar(r.mode, 31)));
        // Both events are given the same count key, and only the Christmas claim removes it.
        EXPECT_EQ(store.hasKey(keys::kNrCurrentSnowflake), !r.resetsCount);
        EXPECT_FALSE(popup->activeSelf());
        // The way back isn't immediate: the popup is already closed here, and the scene changes
        // within the next 1.5 s.
        run(1.5);
        EXPECT_EQ(w.activeSceneNumber(), game::scenes::currentWorldMap());
    }
}

TEST(EventTable, RowsNamingNoEventOrKindAreLeftOut) {
    const auto file = std::filesystem::temp_directory_path() / "kitchora_events_test.csv";
    {
        std::ofstream out(file);
        // Each bad row has a single fault: Carnival is no event but has a known kind, and Spring
        // is an event with an unknown kind. The two literals around the line break join into
        // fast_cook.
        out << "event,world,ground,path,description,collectibles,prize_needs_all,no_burn,double_coins,fast_"
               "cook\n"
               "Christmas,101,G,\"0 0;100 0\",D,snowflakes,1,5,3,4\n"
               "Carnival,106,G,\"0 0;100 0\",D,eggs,0,1,1,1\n"
               "Spring,105,G,\"0 0;100 0\",D,feathers,0,1,1,1\n";
    }
    const auto rows = game::loadEventRows(file);
    // Removed before the checks, so a failed ASSERT leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mode, Mode::Christmas);
    // No column gives a scene number, so the loader has to work it out itself.
    EXPECT_EQ(rows[0].mapScene, 97);
    EXPECT_TRUE(rows[0].prizeNeedsAll);
}

}  // namespace
