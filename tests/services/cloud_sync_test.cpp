// The cloud copy: its JSON, the compare, the load from the cloud and the uploads around it.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/app.h"
#include "game/services/cloud_records.h"
#include "game/services/sync_progress.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace {

using game::CloudUserData;
using game::GameConstan;
namespace keys = game::keys;

// Stands in for the cloud service and is signed in for every test. Each call adds one entry to
// updates in call order, whether it carries one value, a batch of pairs or a whole list as JSON,
// so a test can check both what went up and in which order.
struct FakeCloud : game::CloudSync {
    std::string player = "p1";
    std::vector<CloudUserData> updates;
    bool signedIn() const override { return true; }
    std::string playerId() const override { return player; }
    void sendUserData(std::string_view name, std::string_view value) override {
        updates.push_back({{std::string(name), std::string(value)}});
    }
    void sendUserDataPairs(const std::vector<std::pair<std::string, std::string>>& pairs) override {
        updates.push_back(CloudUserData(pairs.begin(), pairs.end()));
    }
    void saveCollectibles(const std::vector<game::Collectible>& l) override {
        list("Collectible", game::cloud::toJson(l));
    }
    void saveUnlockedRestaurants(const std::vector<game::UnlockedRestaurant>& l) override {
        list("UnlockedRestaurant", game::cloud::toJson(l));
    }
    void saveLvl(const std::vector<game::Lvl>& l) override { list("Lvl", game::cloud::toJson(l)); }
    void saveUpgrades(const std::vector<game::Upgrade>& l) override {
        list("Upgrade", game::cloud::toJson(l));
    }
    void saveAchievements(const std::vector<game::Achieve>& l) override {
        list("Achieve", game::cloud::toJson(l));
    }
    void list(const char* key, std::string json) { updates.push_back({{key, std::move(json)}}); }
    // Names each upload by the first key of its entry, so a batch of several numbers counts as one
    // name. It needs every recorded entry to hold at least one pair.
    [[nodiscard]] std::vector<std::string> keysSent() const {
        std::vector<std::string> out;
        for (const auto& u : updates) out.push_back(u.begin()->first);
        return out;
    }
};

class CloudSyncTest : public ::testing::Test {
  protected:
    // The services hold plain pointers to the fixture's own members, so the store, cloud and world
    // must outlive the binding. TearDown binds an empty set before those members are destroyed.
    void SetUp() override {
        game::StateServices services;
        services.store = &store;
        services.cloud = &cloud;
        services.world = &world;
        services.random = &world.random();
        game::state::bind(services);
        // This matches FakeCloud's default player, so a copy counts as this device's own unless a
        // test changes cloud.player.
        store.setString(keys::kCloudSyncedPlayer, "p1");
    }
    void TearDown() override { game::state::bind({}); }

    // The app comes first because world and store are references into it, and members are
    // initialised in the order they are declared.
    game::App app{platform::makeMemoryStore()};
    engine::World& world = app.world();
    platform::Store& store = app.store();
    FakeCloud cloud;
};

TEST(CloudRecords, ListsAreCompactJsonInFieldOrder) {
    using game::cloud::toJson;
    // The comparison is of the exact text, so spacing, the order of the fields and the letter case
    // of their names are all part of the format.
    EXPECT_EQ(
        toJson(std::vector<game::Lvl>{{0, 0, 0, 0}, {1, 3, 1, 0}}),
        R"([{"index":0,"star":0,"KeyUnlocked":0,"MapChestBoxId":0},{"index":1,"star":3,"KeyUnlocked":1,"MapChestBoxId":0}])");
    EXPECT_EQ(toJson(std::vector<game::UnlockedRestaurant>{{0, 0}, {1, 1}}),
              R"([{"index":0,"Unlocked":0},{"index":1,"Unlocked":1}])");
    EXPECT_EQ(toJson(std::vector<game::Achieve>{{7, 2, 1}}), R"([{"index":7,"Progress":2,"Claimed":1}])");
    EXPECT_EQ(toJson(std::vector<game::Collectible>{{0, 13, 2}}), R"([{"index":0,"ID":13,"Amount":2}])");
    // Only four fields are set. The others stay 0 and must still be written, so a reader finds
    // every field in each entry.
    game::Upgrade u;
    u.index = 3;
    u.BurritoUp = 2;
    u.TimeTaco = 6;
    u.Disk2Up = 1;
    EXPECT_EQ(
        toJson(std::vector<game::Upgrade>{u}),
        R"([{"index":3,"BurritoUp":2,"BurritoBunUp":0,"TacoUp":0,"Cheese2Up":0,"Meat2Up":0,"SaladUp":0,)"
        R"("GuacamoleUp":0,"ChilliUp":0,"YogurtUp":0,"Soda2Up":0,"CokeUp":0,"MachineNachoUp":0,"NachoUp":0,)"
        R"("TimeBurrito":0,"TimeTaco":6,"TimeMachineNacho":0,"Pan1Up":0,"Pan2Up":0,"Disk1Up":0,"Disk2Up":1}])");
    // An empty list is still a JSON array, not an empty string.
    EXPECT_EQ(toJson(std::vector<game::Lvl>{}), "[]");
}

TEST_F(CloudSyncTest, CompareTruthTable) {
    struct Case {
        CloudUserData copy;
        int levels, gems, coins;
        const char* from;
        bool better;
    };
    // Levels decide first: 30 against 29 wins even with 0 gems against 99. On equal levels either
    // more gems or more coins is enough, so 9 gems against 10 still wins with 501 coins against
    // 500. Coming from "Upgrades" turns the win of 12 gems over 10 into a refusal, and a copy
    // without Levels loses whatever else it holds.
    const Case cases[] = {
        {{{"Levels", "30"}, {"Gems", "0"}}, 29, 99, 99, "", true},
        {{{"Levels", "29"}, {"Gems", "99"}}, 30, 0, 0, "", false},
        {{{"Levels", "30"}, {"Gems", "12"}}, 30, 10, 0, "", true},
        {{{"Levels", "30"}, {"Gems", "12"}}, 30, 10, 0, "Upgrades", false},
        {{{"Levels", "30"}, {"Gems", "10"}, {"Coins", "501"}}, 30, 10, 500, "Gameplay", true},
        {{{"Levels", "30"}, {"Gems", "9"}, {"Coins", "501"}}, 30, 10, 500, "", true},
        {{{"Levels", "30"}, {"Gems", "10"}, {"Coins", "500"}}, 30, 10, 500, "", false},
        {{{"Gems", "99"}, {"Coins", "9999"}}, 1, 0, 0, "", false},
    };
    for (const auto& c : cases) {
        // Both values are static and outlive a row, so without this reset a winning row would make
        // the next losing row fail.
        GameConstan::syncAvailable = false;
        GameConstan::tempReceivedResult.reset();
        store.setInt(keys::kLevels, c.levels);
        store.setInt(keys::kPlayerGems, c.gems);
        store.setInt(keys::kPlayerCoins, c.coins);
        GameConstan::comingToMapFrom = c.from;
        GameConstan::CompareCloudCopy(c.copy);
        EXPECT_EQ(GameConstan::syncAvailable, c.better) << c.levels << ' ' << c.gems << ' ' << c.from;
        // The copy is kept only when it wins, so the flag and the stored result must agree.
        EXPECT_EQ(GameConstan::tempReceivedResult.has_value(), c.better);
    }
}

TEST_F(CloudSyncTest, AnotherPlayersWorseCopyDoesNotAskAndNothingGoesUpUnasked) {
    store.setInt(keys::kLevels, 300);
    // The store still names "p1" as the synced player, so from here on the signed-in player is not
    // the one this device belongs to.
    cloud.player = "p2";
    // The same compare is repeated so that a question or an upload raised on only some of the
    // calls would show.
    for (int i = 0; i < 20; ++i) {
        GameConstan::CompareCloudCopy({{"Levels", "2"}});
        EXPECT_FALSE(GameConstan::syncAvailable) << "a worse copy never asks, whoever's it is";
    }
    EXPECT_TRUE(cloud.updates.empty()) << "no partial upload into another player's account";
    // One level more than the device's 300 is enough to ask, even though the copy belongs to
    // another player.
    GameConstan::CompareCloudCopy({{"Levels", "301"}});
    EXPECT_TRUE(GameConstan::syncAvailable);
    GameConstan::ReplaceAllCloudData();
    EXPECT_EQ(store.getString(keys::kCloudSyncedPlayer), "p2") << "the choice makes it this device's player";
}

TEST_F(CloudSyncTest, MalformedOrHostileCopiesAreNotBetterAndChangeNothing) {
    store.setInt(keys::kLevels, 5);
    const std::string star4 = R"([{"index":0,"star":4,"KeyUnlocked":0,"MapChestBoxId":0}])";
    // Apart from the bare Levels rows, each copy offers 30 levels against the device's 5 and would
    // win if its other field were accepted. One bad field therefore has to sink the whole copy,
    // not just itself.
    const CloudUserData bad[] = {
        {{"Levels", "30x"}},
        {{"Levels", " 30"}},
        {{"Levels", "1552"}},
        {{"Levels", "0"}},
        {{"Levels", "99999999999"}},
        {{"Levels", "30"}, {"Coins", "-1"}},
        {{"Levels", "30"}, {"Lvl", star4}},
        {{"Levels", "30"}, {"Lvl", "[{"}},
        {{"Levels", "30"}, {"Lvl", R"({"index":0})"}},
        {{"Levels", "30"}, {"UnlockedRestaurant", R"([{"index":1,"Unlocked":"1"}])"}},
        {{"Levels", "30"}, {"UnlockedRestaurant", R"([{"index":1}])"}},
        {{"Levels", "30"}, {"Achieve", R"([{"index":1,"Progress":2.5,"Claimed":0}])"}},
        {{"Levels", "30"}, {"Collectible", R"([{"index":0,"ID":99,"Amount":1}])"}},
        {{"Levels", "30"}, {"Upgrade", R"([{"index":1,"Pan1Up":5}])"}},
    };
    for (const auto& copy : bad) {
        // A new capture for each copy keeps the message of an earlier one from satisfying the
        // check below.
        engine::log::Capture log;
        GameConstan::syncAvailable = false;
        GameConstan::CompareCloudCopy(copy);
        EXPECT_FALSE(GameConstan::syncAvailable) << copy.begin()->second;
        // Levels "0" would lose to the device's 5 even if it were accepted, so the flag alone
        // proves little for that row. The log line shows that the copy was turned down.
        EXPECT_TRUE(log.contains("is not used")) << copy.rbegin()->first;
    }
    // A list longer than the game's is refused too.
    std::string many = "[";
    // Every entry is valid by itself and repeats index 0, so only the length of 42 can be the
    // reason for the refusal. The closing bracket is added in the call below.
    for (int i = 0; i < 42; ++i) many += std::string(i ? "," : "") + R"({"index":0,"Unlocked":1})";
    GameConstan::CompareCloudCopy({{"Levels", "30"}, {"UnlockedRestaurant", many + "]"}});
    EXPECT_FALSE(GameConstan::syncAvailable);
    // Comparing never writes to the device, whatever the copy holds.
    EXPECT_EQ(store.getInt(keys::kLevels, 0), 5);
}

TEST_F(CloudSyncTest, LoadFromCloudRestoresByPositionWithTheAboveZeroRules) {
    // The device values differ from the cloud's, so each check after the load can tell a replaced
    // value from one that was left alone.
    store.setInt(keys::numberStar(1), 3);
    store.setInt(keys::numberStar(2), 2);
    store.setInt(keys::numberStar(5), 3);  // beyond the cloud's list
    store.setFloat(keys::achievement("1"), 7.0f);
    store.setInt("Pan1", 3);
    store.setInt(keys::kPlayerCoins, 40);
    store.setInt("Coke2Up", 1);
    game::Upgrade r1, r2, easter;
    r1.index = 1;
    r1.Pan1Up = 0;  // leaves restaurant 1's pan alone
    r1.CokeUp = 2;
    r2.index = 2;
    r2.CokeUp = 3;  // restaurant 2's own drink key
    r2.BurritoBunUp = 2;
    // The Easter kitchen travels in a list of its own, under its own cloud key, and lands in store
    // keys that start with "REaster_".
    easter.index = game::kKitchenEaster;
    easter.TacoUp = 2;
    easter.CokeUp = 1;
    // Setting the result by hand skips the compare, so the load is tested alone. The copy has Gems
    // but no Coins, which is what makes the device's 40 coins go up later.
    GameConstan::tempReceivedResult = CloudUserData{
        {"Levels", "16"},
        {"Gems", "25"},
        {"numberNotFire", "4"},
        {"StartDate", "12/01/24"},
        {"Lvl", game::cloud::toJson(std::vector<game::Lvl>{{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 0, 0, 1}})},
        {"Achieve", game::cloud::toJson(std::vector<game::Achieve>{{0, 3, 0}, {1, 0, 1}})},
        {"UnlockedRestaurant",
         game::cloud::toJson(std::vector<game::UnlockedRestaurant>{{0, 0}, {1, 1}, {2, 1}})},
        {"Collectible", game::cloud::toJson(std::vector<game::Collectible>{{0, 4, 2}})},
        {"Upgrade", game::cloud::toJson(std::vector<game::Upgrade>{r1, r2})},
        {std::string(game::cloud::kUpgradeEaster), game::cloud::toJson(std::vector<game::Upgrade>{easter})},
    };
    GameConstan::syncAvailable = true;
    GameConstan::SyncData(world);

    EXPECT_EQ(store.getInt(keys::kLevels, 0), 16);
    // The load must refresh the static level count as well as the store, or the running game would
    // go on with the old number.
    EXPECT_EQ(game::GameSetting::Num_Levels, 16);
    EXPECT_EQ(store.getInt(keys::kPlayerGems, 0), 25);
    EXPECT_EQ(store.getInt(keys::kNumberNotFire, 0), 4);
    EXPECT_EQ(store.getString(keys::kStartDate), "12/01/24");
    EXPECT_EQ(store.getInt(keys::numberStar(1), 0), 1);
    // The default of 9 tells a stored 0 from a key that is missing.
    EXPECT_EQ(store.getInt(keys::numberStar(2), 9), 0) << "a 0 inside the list replaces the device's stars";
    EXPECT_EQ(store.getInt(keys::numberStar(5), 0), 3) << "stars beyond the list stay";
    EXPECT_EQ(store.getInt(keys::mapChestBoxId(2), 0), 1);
    EXPECT_FLOAT_EQ(store.getFloat(keys::achievement("0"), 0), 3.0f);
    EXPECT_FLOAT_EQ(store.getFloat(keys::achievement("1"), 0), 7.0f) << "progress 0 leaves the device's";
    // Claimed is judged apart from progress: the same entry has progress 0, which is skipped, and
    // claimed 1, which is written.
    EXPECT_EQ(store.getInt(keys::achievementClaimed("1"), 0), 1);
    EXPECT_EQ(store.getInt(keys::keyRestaurant(2), 0), 1);
    EXPECT_TRUE(GameConstan::unlockedRestaurant[2]);
    EXPECT_EQ(store.getInt(keys::collectibleId(0), 0), 4);
    EXPECT_EQ(store.getInt("Pan1", 0), 3) << "an upgrade field of 0 leaves the station";
    EXPECT_EQ(store.getInt("CokeUp", 0), 2);
    EXPECT_EQ(store.getInt("Coke2Up", 0), 3);
    EXPECT_EQ(store.getInt("BurritoBunUp", 0), 2);
    EXPECT_EQ(store.getInt("REaster_TacoUp", 0), 2);
    EXPECT_EQ(store.getInt("REaster_Coke2Up", 0), 1);
    EXPECT_EQ(store.getString(keys::kCloudSyncedPlayer), "p1");

    // Keys the copy lacked went up from the device instead: coins, keys and the boosters it did not hold.
    const auto sent = cloud.keysSent();
    for (const char* key : {"Coins", "NrCurrentKeys", "numberDoubleCoin", "numberFastCook"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), key), sent.end()) << key;
    // The copy held Gems, so the device must not send its own value back up.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Gems"), 0);
    EXPECT_EQ(cloud.updates.front().at("Coins"), "40");
}

TEST_F(CloudSyncTest, KeepLocalAndRegistrationUploadInTheirOrder) {
    GameConstan::ReplaceAllCloudData();
    // "Coins" stands for the whole batch of numbers because it is the batch's first key. The other
    // five names are one list each.
    EXPECT_EQ(cloud.keysSent(), (std::vector<std::string>{"Coins", "UnlockedRestaurant", "Lvl", "Upgrade",
                                                          "Achieve", "Collectible"}));
    EXPECT_EQ(cloud.updates.front().size(), 7u) << "the numbers upload holds seven keys";
    EXPECT_FALSE(cloud.updates.front().contains("SavedDate"));
    // Without this the second check would also see the six uploads of the first part.
    cloud.updates.clear();
    GameConstan::AddVirtualCurrenciesUponRegistration();
    // Registration sends Gems, Coins and NrCurrentKeys as separate uploads, not as one batch, and
    // puts them between the lists.
    EXPECT_EQ(cloud.keysSent(),
              (std::vector<std::string>{"UnlockedRestaurant", "Lvl", "Upgrade", "Gems", "Coins",
                                        "NrCurrentKeys", "Collectible", "Achieve"}));
}

TEST_F(CloudSyncTest, SyncPopupShowsBothSidesAndItsChoicesClearTheFlag) {
    auto& popup = game::buildSyncPopup(world.sceneRoot());
    auto* sync = popup.get<game::SyncProgress>();
    store.setInt(keys::kPlayerCoins, 120);
    store.setInt(keys::kLevels, 20);
    // 25 levels against 20 win although the copy has fewer coins, so the two columns show
    // different numbers on each side.
    GameConstan::CompareCloudCopy({{"Levels", "25"}, {"Coins", "80"}});
    ASSERT_TRUE(GameConstan::syncAvailable);
    EXPECT_TRUE(popup.activeInHierarchy()) << "a better copy shows the popup object";
    // The compare only activates the popup object. The panel inside it and its texts are checked
    // after some world time has passed.
    world.advance(0.2);
    EXPECT_TRUE(popup.firstChild()->activeInHierarchy());
    EXPECT_EQ(sync->coins1->text, "120");
    EXPECT_EQ(sync->coins2->text, "80");
    EXPECT_EQ(sync->level2->text, "25");
    EXPECT_EQ(sync->gems2->text, "0") << "the device's gems when the copy has none";
    EXPECT_EQ(sync->date2->text, "Unknown");
    sync->ButKeepLocal();
    EXPECT_FALSE(GameConstan::syncAvailable);
    EXPECT_FALSE(GameConstan::tempReceivedResult.has_value());
    // activeSelf reads the panel's own flag, so the panel itself must be off, not merely hidden by
    // its parent.
    EXPECT_FALSE(popup.firstChild()->activeSelf());
}

}  // namespace
