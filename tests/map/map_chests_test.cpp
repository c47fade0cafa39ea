// Restaurant gates with their keys label, level chests and event chests, on the shared layouts:
// keys held against keys needed, the keys reset by an opened gate, the level a chest waits for, the
// opened flags under decimal ids, and the event a chest reads.
#include "game/map/map_chests.h"

#include "engine/animator.h"
#include "engine/image.h"
#include "game/map/gift_box.h"
#include "game/state/keys.h"
#include "map/map_parts_fixture.h"

namespace map_parts_test {
namespace {

namespace keys = game::keys;
using game::GameConstan;
using game::GameSetting;

// Builds one gate as layout text. The object's name is "Gate" plus the number, which is the path
// the tests press and look up. The text has no trailing comma, so callers join the pieces with ","
// to make the list body that load expects.
std::string gate(int restaurant, int gems) {
    const std::string n = std::to_string(restaurant);
    return R"({"include": "shared/map_gate.json", "name": "Gate)" + n +
           R"(", "components": [{"type": "MyMapChestBox", "params": {"isUnlockRestaurant": true, "unlockRestaurant": ")" +
           n + R"(", "giftGemValue": ")" + std::to_string(gems) +
           R"(", "rewardPopup": "@MapPopups/GiftBox", "rewardNotReadyPopup": "@MapPopups/NotReadyKeys"}}]})";
}

// The params text is pasted in ahead of the popup references, which begin with a comma. It must
// therefore hold at least one member and end without a comma, or the JSON does not parse.
std::string chest(const std::string& name, const std::string& type, const std::string& params) {
    return R"({"include": "shared/map_chest.json", "name": ")" + name + R"(", "components": [{"type": ")" +
           type + R"(", "params": {)" + params +
           R"(, "rewardPopup": "@MapPopups/GiftBox", "rewardNotReadyPopup": "@MapPopups/NotReadyLevel"}}]})";
}

// Loaded with each gate and chest here, because their popup params refer to objects under
// MapPopups by path.
const std::string kPopups = R"({"include": "shared/map_popups.json"})";

class MapChestsTest : public MapPartsTest {
  protected:
    // Taps the gift box open and claims it; the gems it paid.
    int claimGift() {
        // Taken as a difference, so the gems a new game starts with do not count. A failed press
        // ends only press itself, not this helper, so a gift that could not be claimed shows up as
        // a wrong amount.
        const int before = GameConstan::GetGem();
        world->advance(0.3);
        press("MapPopups/GiftBox/TapAnywhere");
        press("MapPopups/GiftBox/Panel/Claim");
        world->advance(0.3);
        return GameConstan::GetGem() - before;
    }
};

TEST_F(MapChestsTest, AGateOpensWithTheKeysItNeedsAndSpendsThem) {
    struct Case {
        int inMemory, stored;
        bool opens;
    };
    // The last row tells the larger count from the sum: 4 and 3 give 4, short of the 5 needed,
    // while adding them would give 7 and open the gate.
    for (const Case c : {Case{5, 0, true}, Case{0, 5, true}, Case{4, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.inMemory << " keys in memory, " << c.stored << " stored");
        // Each row needs its own store, world and globals. gtest has already run SetUp before the
        // body and runs TearDown after it, so the calls are made in this order to keep them
        // paired.
        TearDown();
        SetUp();
        // Set after SetUp, which resets the globals. The gift adds a quarter of this number to the
        // gate's own gems: 10 + 40 / 4 = 20.
        GameSetting::Num_Levels = 40;
        GameConstan::nrCurrentKeys = c.inMemory;
        store->setInt(keys::kNrCurrentKeys, c.stored);
        load(kPopups + "," + gate(2, 10) + "," + gate(3, 10));
        // The label counts the keys in memory and leaves out the stored ones. With 0 in memory and
        // 5 stored it reads "0/5", although the press below opens the gate.
        EXPECT_EQ(shown("Gate2/KeysLabel"), c.inMemory < 5);
        if (c.inMemory < 5) {
            EXPECT_EQ(textOf("Gate2/KeysLabel/Numbers"), std::to_string(c.inMemory) + "/5");
        }
        // Gate 3 needs 7 keys, so its label is still there in the row where 5 keys are enough for
        // gate 2.
        EXPECT_EQ(textOf("Gate3/KeysLabel/Numbers"), std::to_string(c.inMemory) + "/7");

        EXPECT_EQ(part<engine::Image>("Gate2/Chest").sprite, "Chest/Gate") << "a gate keeps its own picture";
        press("Gate2");
        // Opening spends the whole count. A refused press leaves 4, the larger of 4 and 3, in
        // memory.
        EXPECT_EQ(GameConstan::nrCurrentKeys, c.opens ? 0 : 4) << "the larger count is taken";
        if (!c.opens) {
            EXPECT_TRUE(shown("MapPopups/NotReadyKeys"));
            EXPECT_EQ(textOf("MapPopups/NotReadyKeys/Panel/Keys"), "4/5");
            EXPECT_TRUE(shown("MapPopups/NotReadyKeys/Panel/KeyHint"));
            EXPECT_TRUE(shown("Gate2"));
            EXPECT_FALSE(GameConstan::unlockedRestaurant[2]);
            EXPECT_EQ(map().checks, 0);
            // The rest of the loop body describes an opened gate, so the refused row ends here.
            continue;
        }
        EXPECT_FALSE(shown("Gate2"));
        EXPECT_TRUE(GameConstan::unlockedRestaurant[2]);
        EXPECT_EQ(store->getInt(keys::keyRestaurant(2), 0), 1);
        // The default of -1 tells a stored zero from a missing key: the spent keys must be written
        // back, or the 5 stored ones would count again.
        EXPECT_EQ(store->getInt(keys::kNrCurrentKeys, -1), 0);
        EXPECT_EQ(map().checks, 1);
        EXPECT_EQ(claimGift(), 10 + 40 / 4);
        EXPECT_TRUE(shown("MapPopups/NewRestaurant/Panel/Titles/Title2"));

        // The next visit: the gate stays away and the next label starts from no keys.
        load(kPopups + "," + gate(2, 10) + "," + gate(3, 10));
        // The same store is used again, so this holds because the restaurant's key was saved, not
        // because of anything the old scene kept.
        EXPECT_FALSE(shown("Gate2"));
        EXPECT_EQ(textOf("Gate3/KeysLabel/Numbers"), "0/7");
    }
}

TEST_F(MapChestsTest, EachGateBehindTheSameGiftBoxPaysItsOwnGems) {
    GameSetting::Num_Levels = 150;
    load(kPopups + "," + gate(5, 10) + "," + gate(6, 20));
    // The keys are set after the load, so the press has to read the count as it is then, not as it
    // was when the gate was built.
    GameConstan::nrCurrentKeys = 15;
    press("Gate5");
    // Integer division: 150 / 4 is 37, so this gift pays 47 and the next one 57. An amount left
    // over from gate 5 would show as 47 twice.
    EXPECT_EQ(claimGift(), 10 + 150 / 4);
    // Gate 5 has spent the keys, so gate 6 needs a new supply.
    GameConstan::nrCurrentKeys = 16;
    press("Gate6");
    EXPECT_EQ(claimGift(), 20 + 150 / 4);
    EXPECT_TRUE(GameConstan::unlockedRestaurant[5] && GameConstan::unlockedRestaurant[6]);
    EXPECT_TRUE(shown("MapPopups/NewRestaurant/Panel/Titles/Title6"));
}

TEST_F(MapChestsTest, GatesHideOnlyOnceTheirRestaurantIsOpen) {
    store->setInt(keys::keyRestaurant(2), 1);
    // The chest flag must not hide a gate; the restaurant's own key decides that. Gate 3 has the
    // flag's effect to resist, as its restaurant is not open.
    store->setInt(keys::mapChestBoxId(0), 1);  // a gate marked opened
    load(kPopups + "," + gate(2, 10) + "," + gate(3, 10));
    EXPECT_FALSE(shown("Gate2")) << "open by its stored key";
    EXPECT_TRUE(shown("Gate3")) << "marked opened, still locked";
    // Gives a hide that comes with a delay the time to happen before the second look.
    world->advance(1);
    EXPECT_TRUE(shown("Gate3"));
}

TEST_F(MapChestsTest, ALevelChestWaitsForItsLevelAndOpensOnce) {
    // One level short of the 30 the chest waits for, the nearest value that must still be refused.
    store->setInt(keys::kLevels, 29);
    load(kPopups + "," + chest("Chest30", "MyMapChestBox", R"("unlockLvl": "30")"));
    // This reference belongs to the first scene, so it is not used after the second load below.
    auto& picture = find("Chest30/Chest");
    EXPECT_FLOAT_EQ(picture.localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(picture.get<engine::Image>()->color.a, 0.5f);
    press("Chest30");
    EXPECT_TRUE(shown("MapPopups/NotReadyLevel"));
    EXPECT_EQ(textOf("MapPopups/NotReadyLevel/Panel/Message"),
              std::string(game::MyRewardNotReady::kNotReadyKey) + " 30");
    // Checks that the key is absent, not merely zero: a refused press writes nothing.
    EXPECT_FALSE(store->hasKey(keys::mapChestBoxId(30)));
    EXPECT_FALSE(shown("MapPopups/GiftBox"));

    store->setInt(keys::kLevels, 30);
    // The scene is not reloaded, so the waiting chest itself has to notice the new level and
    // return to full size and opacity within this time.
    world->advance(0.35);
    EXPECT_FLOAT_EQ(picture.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(picture.get<engine::Image>()->color.a, 1.0f);
    press("Chest30");
    EXPECT_EQ(store->getInt(keys::mapChestBoxId(30), 0), 1) << "flag under the level number";
    EXPECT_TRUE(shown("MapPopups/GiftBox"));
    EXPECT_TRUE(shown("Chest30/OpenEffect"));
    EXPECT_EQ(picture.get<engine::Image>()->sprite, "Chest/Open");
    EXPECT_EQ(picture.get<engine::Animator>()->state(), game::MyMapChestBox::kOpenAnimation);
    // The chest stays on screen for a moment while it opens, so its button is switched off to stop
    // a second press from claiming again.
    EXPECT_FALSE(part<engine::Button>("Chest30").interactable);
    world->advance(0.35);
    EXPECT_FALSE(shown("Chest30"));

    load(kPopups + "," + chest("Chest30", "MyMapChestBox", R"("unlockLvl": "30")"));
    EXPECT_FALSE(shown("Chest30")) << "opened for good";
}

TEST_F(MapChestsTest, ChestPicturesStandStillOnSmallDevices) {
    auto device = std::make_unique<engine::FixedDevice>();
    device->memory = 3072;
    // The device is replaced before the load, so that the chest finds the small one when it is
    // built.
    world->setDevice(std::move(device));
    load(kPopups + "," + chest("Chest30", "MyMapChestBox", R"("unlockLvl": "30")"));
    EXPECT_FALSE(part<engine::Animator>("Chest30/Chest").enabled());
}

TEST_F(MapChestsTest, AnEventChestReadsTheProgressOfItsMapsEvent) {
    struct Case {
        const char* mode;
        const char* progressKey;
        int progress;
        bool ready;
    };
    // Ten is the level needed, so 10 and 9 lie on either side of the limit. The other rows show
    // that progress counts on its own event's map alone: 10 Spring levels do nothing for
    // Christmas, and 30 do nothing on a map without an event.
    const Case cases[] = {
        {"Spring", "SpringLevels", 10, true},     {"Spring", "SpringLevels", 9, false},
        {"Christmas", "SpringLevels", 10, false}, {"Christmas", "ChristmasLevels24", 12, true},
        {"", "SpringLevels", 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " map, " << c.progressKey << " " << c.progress);
        TearDown();
        SetUp();
        store->setInt(c.progressKey, c.progress);
        load(kPopups + "," +
                 chest("EventChest", "MyMapEventChestBox",
                       R"("unlockEventLvl": "10", "idPlayerPref": "20010")"),
             101, c.mode);
        // Looked at straight after the load with no time advanced, so the chest has judged its
        // readiness by then.
        EXPECT_FLOAT_EQ(find("EventChest/Chest").localScale.x, c.ready ? 1.0f : 0.5f);
        press("EventChest");
        EXPECT_EQ(shown("MapPopups/GiftBox"), c.ready);
        EXPECT_EQ(shown("MapPopups/NotReadyLevel"), !c.ready);
        EXPECT_EQ(shown("EventChest"), !c.ready);
        // The flag's id comes from idPlayerPref, not from the event level 10.
        EXPECT_EQ(store->getInt(keys::mapChestBoxId(20010), 0), c.ready ? 1 : 0);
    }
}

}  // namespace
}  // namespace map_parts_test
