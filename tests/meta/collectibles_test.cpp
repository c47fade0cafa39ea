// Collectibles and the cook book on a map holding the shipped meta fragment: stacks merged at the
// screen's start, the sets sold with their buttons, and the cook book's tabs, descriptions and locks.
#include "game/meta/collectibles/collectibles.h"

#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "meta/meta_fixture.h"

namespace meta_test {
namespace {

using game::Collectibles;
using game::CookBookInventory;
using game::GameConstan;
namespace keys = game::keys;

// Path of the screen's object in the loaded map. The helpers and checks append child names to it,
// so a renamed node in the layout breaks the lookups here.
const std::string kRoot = "Root/MapMeta/Collectibles";
const std::string kBook = "Root/MapMeta/CookBook";

class CollectiblesTest : public MetaTest {
  protected:
    // Writes one slot straight to the store. The tests call it before load(), because the screen
    // reads and merges the slots as it starts.
    void put(int slot, int id, int amount) {
        store->setInt(keys::collectibleId(slot), id);
        store->setInt(keys::collectibleAmount(slot), amount);
    }
    Collectibles& screen() { return part<Collectibles>(kRoot); }
    // Reads the state of a set's sell button, which stands for whether the slots hold all that the
    // set needs.
    bool sellable(int set) {
        return part<engine::Button>(kRoot + "/Window/Panel/Sets/Set" + std::to_string(set)).interactable;
    }
};

TEST_F(CollectiblesTest, TheScreenMergesStacksOfOneIdIntoTheFirstSlot) {
    put(0, 4, 1);
    put(1, 4, 2);
    put(2, 7, 1);
    put(3, -2, 5);  // below 1: an empty slot, written back as 0
    load();
    // Slots 0 and 1 both hold id 4, so 1 + 2 = 3 land in slot 0 and slot 1 becomes empty. Id 7
    // stays in slot 2: merging leaves gaps and does not move later stacks up.
    EXPECT_EQ(screen().inventory[0], (Collectibles::Inventory{4, 3}));
    EXPECT_EQ(screen().inventory[1], (Collectibles::Inventory{}));
    EXPECT_EQ(screen().inventory[2], (Collectibles::Inventory{7, 1}));
    // The merged result must also reach the store, or the next start would read the old stacks
    // again.
    EXPECT_EQ(store->getInt(keys::collectibleAmount(0)), 3);
    EXPECT_EQ(store->getInt(keys::collectibleId(1)), 0);
    EXPECT_EQ(store->getInt(keys::collectibleId(3)), 0);
    EXPECT_EQ(textOf(kRoot + "/Window/Panel/Slots/Slot0/Amount"), "3");
    EXPECT_EQ(part<engine::Image>(kRoot + "/Window/Panel/Slots/Slot2/Icon").sprite, "Collectible/7");
    EXPECT_EQ(textOf(kRoot + "/Window/Panel/Slots/Slot2/Name"), "Collectibles.Name.7");
    EXPECT_FALSE(find(kRoot + "/Window/Panel/Slots/Slot1/Icon").activeSelf());
    EXPECT_FALSE(find(kRoot + "/Window/Panel/Slots/Slot1/Name").activeSelf());
}

TEST_F(CollectiblesTest, SetsSellForTheirPriceAndTheirButtonsFollowWhatIsLeft) {
    // Two of id 12 cover two sales of set 3. Ids 1 and 2 make up set 1, and ids 6 and 10 are what
    // set 6 takes at the end.
    put(0, 12, 2);
    put(1, 2, 1);
    put(5, 1, 1);
    put(6, 6, 1);
    put(7, 10, 1);
    load();
    EXPECT_TRUE(sellable(1));
    EXPECT_FALSE(sellable(2));
    EXPECT_TRUE(sellable(3));
    EXPECT_TRUE(sellable(6));

    // Balances from before the first sale; the checks below add the running total to them, 800 for
    // each set 3 and then 250 for set 1.
    const int coins = GameConstan::GetCoin(), gems = GameConstan::GetGem();
    press(kRoot + "/Window/Panel/Sets/Set3");
    EXPECT_EQ(GameConstan::GetCoin(), coins + 800);
    EXPECT_EQ(screen().inventory[0], (Collectibles::Inventory{12, 1}));
    // One piece of id 12 is left after the first sale, so the button stays usable; only the second
    // sale turns it off.
    EXPECT_TRUE(sellable(3));
    press(kRoot + "/Window/Panel/Sets/Set3");
    EXPECT_EQ(GameConstan::GetCoin(), coins + 1600);
    EXPECT_EQ(screen().inventory[0], (Collectibles::Inventory{}));
    EXPECT_FALSE(sellable(3));
    // Called directly because the button is already off, so this checks the method's own guard.
    screen().SellCombo(3);  // nothing left: pays nothing
    EXPECT_EQ(GameConstan::GetCoin(), coins + 1600);

    press(kRoot + "/Window/Panel/Sets/Set1");  // ids 1 and 2 in different slots
    EXPECT_EQ(GameConstan::GetCoin(), coins + 1850);
    EXPECT_EQ(store->getInt(keys::collectibleId(1)), 0);
    EXPECT_EQ(store->getInt(keys::collectibleId(5)), 0);
    EXPECT_FALSE(sellable(1));

    press(kRoot + "/Window/Panel/Sets/Set6");
    EXPECT_EQ(GameConstan::GetGem(), gems + 3);
    // Set 6 took the last two pieces, so no slot may still hold anything.
    EXPECT_EQ(screen().describe(), "empty");
    screen().SellCombo(9);  // no such set
    EXPECT_EQ(GameConstan::GetGem(), gems + 3);
}

TEST_F(CollectiblesTest, TheCookBookOpensTheTabOfTheCurrentLevelAndLocksByLevelsReached) {
    // The level and the stored progress are separate inputs: 231 picks the tab and dish shown at
    // the start, while the stored 40 decides the locks. Both must be set before load().
    game::GameSetting::Num_Levels = 231;
    store->setInt(keys::kLevels, 40);
    load();
    CookBookInventory& book = part<CookBookInventory>(kBook);
    EXPECT_EQ(book.shownTab, 3);
    EXPECT_EQ(book.shownDish, 28);
    EXPECT_TRUE(find(kBook + "/Window/Panel/World3").activeSelf());
    EXPECT_FALSE(find(kBook + "/Window/Panel/World1").activeSelf());
    EXPECT_EQ(textOf(kBook + "/Window/Panel/Description/Title"), "Dishes.Title.28");
    // The description depends on the tab: opening tab 4 hides it, and going to tab 2 must bring it
    // back.
    press(kBook + "/Window/Panel/Tab4");
    EXPECT_TRUE(find(kBook + "/Window/Panel/World4").activeSelf());
    EXPECT_FALSE(find(kBook + "/Window/Panel/Description").activeSelf());
    press(kBook + "/Window/Panel/Tab2");
    EXPECT_TRUE(find(kBook + "/Window/Panel/Description").activeSelf());

    // Changes two dishes around the stored 40 and runs the start again by hand, so that the locks
    // are worked out from the new values. The bound is inclusive: 41 stays locked and 40 is open.
    book.itemsData[1].unlockAtLvl = 41;
    book.itemsData[2].unlockAtLvl = 40;
    book.onStart();
    EXPECT_TRUE(find(kBook + "/Window/Panel/World1/Dish1/Lock").activeSelf());
    EXPECT_EQ(textOf(kBook + "/Window/Panel/World1/Dish1/Lock/Level"), "41");
    EXPECT_FALSE(find(kBook + "/Window/Panel/World1/Dish2/Lock").activeSelf());
    EXPECT_EQ(book.itemsData.size(), 76u);

    // Pairs at the edges of the ranges: 110 is still tab 1 and 111 is tab 2, 590 is tab 5 and 591
    // is tab 6. Level 0 falls into the first tab.
    for (const auto& [level, tab] :
         std::vector<std::pair<int, int>>{{0, 1}, {110, 1}, {111, 2}, {590, 5}, {591, 6}})
        EXPECT_EQ(CookBookInventory::TabForLevel(level), tab) << level;
}

}  // namespace
}  // namespace meta_test
