// Station pictures by station level: the picture sets of a level scene and the refresh the level start
// runs, giving each station, stove and drink cup the picture of its bought level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"

namespace game {

class GameManage;

// Picture names by level, placed with the level controller (the component sits on its object). Entry k
// of every list is the picture of level k; a level with no entry leaves the picture as it was.
class StationPictures : public engine::Component {
  public:
    // item1Lvls ... item9Lvls: the pictures of station slots 1 to 9.
    std::array<std::vector<std::string>, 9> itemLvls;
    // The stoves by pan level; entry 0 of the square-pan stove is restaurant 1's first-levels stove.
    std::vector<std::string> aragazSteakLvls, aragazSausageLvls;
    // Read by order banners, drink glasses, serving and the drink clocks.
    std::vector<std::string> drinkGlassLvls, drinkGlassEmptyLvls, friesServed;

    // Entry `level` of a list, or null (logged) when the list has none.
    [[nodiscard]] static const std::string* at(const std::vector<std::string>& list, int level,
                                               const char* what);
    // The sets of the level scene now shown, or null.
    [[nodiscard]] static StationPictures* of(const GameManage& gm);

    [[nodiscard]] const char* typeName() const override { return "StationPictures"; }
};

// The kitchen whose pictures a level draws: the first mode flag set, else the restaurant band of the
// main level number; 0 for a main level past the last one.
[[nodiscard]] int pictureKitchen(const GameManage& gm);
// The station level static that picks slot 1 to 9's picture in a kitchen (1 to 46), or null when none.
[[nodiscard]] int* slotLevel(int kitchen, int slot);
// The drink level of the scene: the event's, else by the scene's restaurant number; 1 for anything else.
[[nodiscard]] int drinkLevel(const GameManage& gm);

namespace station_pictures {
// The whole refresh: slots, stoves, machine extras, drink cups, then the burnt and bin flags.
void UpdateImages(GameManage& gm);
// Shows the one drink cup of the drink level (levels 1 to 3; others leave the cups alone).
void UpgradeCoke(GameManage& gm);
}  // namespace station_pictures

}  // namespace game
