// The new-restaurant popup: the first restaurant of a world opens that world's map through the title's
// SetData; without a load under way (no world 14, no canvas, no scene) it closes and re-checks the map.
#include "game/map/new_restaurant_popup.h"

#include "game/map/set_data.h"
#include "map/map_parts_fixture.h"

namespace map_parts_test {
namespace {

using game::UnlockedNewRestaurant;

constexpr const char* kPopup = "MapPopups/NewRestaurant";

TEST_F(MapPartsTest, NewRestaurantPopupOpensANewWorldOrCloses) {
    struct Case {
        const char* what;
        int restaurant;
        bool canvas, worldScene;
        int mapNr;
        bool loads;
    };
    // The third row expects world 14 to be worked out but not opened. In the last two rows
    // restaurant 5 still gives world 2, and it is the missing canvas or scene that stops the load.
    const Case cases[] = {
        {"first of world 2", 5, true, true, 2, true},
        {"not the first of a world", 6, true, true, 0, false},
        {"the endless gate: no world 14", 41, true, true, 14, false},
        {"no canvas for the overlay", 5, false, true, 2, false},
        {"world scene not registered", 5, true, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // World 2's map is scene 11. Leaving it out is how a row gets a world that cannot be
        // opened.
        if (c.worldScene) addScene(11);
        addScene(2);
        load(R"({"include": "shared/map_popups.json"})");
        auto& popup = part<UnlockedNewRestaurant>(kPopup);
        // The layout supplies a canvas, so it is taken away after the load.
        if (!c.canvas) part<game::SetData>(kPopup).Canvas.reset();
        find(kPopup).setActive(true);
        // Works out the world that OK will open, so it has to come before the press.
        popup.OpenCorrectPopup(c.restaurant);
        EXPECT_EQ(popup.mapNr, c.mapNr);
        press(std::string(kPopup) + "/Panel/OK");
        world->advance(0.3);
        // A popup that is loading stays up with its button disabled, while one that cannot load
        // has closed by now and asked the map for one check.
        EXPECT_EQ(shown(kPopup), c.loads);
        EXPECT_EQ(part<engine::Button>(std::string(kPopup) + "/Panel/OK").interactable, !c.loads)
            << "disabled only by a load under way";
        EXPECT_EQ(map().checks, c.loads ? 0 : 1);
        // Lets the load finish. The popup is looked at before this, because its scene is gone once
        // scene 11 is active.
        world->advance(1);
        EXPECT_EQ(world->activeSceneNumber(), c.loads ? 11 : kMapScene);
    }
}

TEST_F(MapPartsTest, NewRestaurantPopupShowsOneTitleAndKeepsItsWorld) {
    load(R"({"include": "shared/map_popups.json"})");
    auto& popup = part<UnlockedNewRestaurant>(kPopup);
    popup.OpenCorrectPopup(5);
    popup.OpenCorrectPopup(6);
    // Restaurant 6 alone gives 0, as the table above shows, but a world found by an earlier call
    // must not be lost, or OK would no longer open world 2.
    EXPECT_EQ(popup.mapNr, 2);
    const std::string titles = std::string(kPopup) + "/Panel/Titles/";
    EXPECT_TRUE(find(titles + "Title6").activeSelf());
    EXPECT_FALSE(find(titles + "Title5").activeSelf());
    popup.OpenCorrectPopup(0);  // no title: all hidden
    EXPECT_FALSE(find(titles + "Title6").activeSelf());
    // Restaurants 38 and 44 are the first of worlds 13 and 15; 47 opens no world, which is
    // reported as 0.
    EXPECT_EQ(UnlockedNewRestaurant::worldOpenedBy(38), 13);
    EXPECT_EQ(UnlockedNewRestaurant::worldOpenedBy(44), 15);
    EXPECT_EQ(UnlockedNewRestaurant::worldOpenedBy(47), 0);
}

}  // namespace
}  // namespace map_parts_test
