// Restaurant 1's kitchen dressing per level: the set-up that shows the stations the level's menu uses,
// the empty drink glass, the fries portion of a basket and the locks of plate slots not yet bought.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"

namespace game {

class FoodManage : public engine::Component {
  public:
    // The set-up shown last.
    static inline engine::Ref<FoodManage> instance;

    // Station slots in the order of the fields below.
    enum Slot { kHotdog1, kHotdog2, kTomato, kKetchup, kLectuce, kChesse, kPotato, kMachine, kStationCount };
    using Shown = std::array<bool, kStationCount>;
    // The stations a level menu shows: FoodID1 the burger's step, FoodID2 the hot dog's, FoodID3 1 the fries.
    [[nodiscard]] static Shown stationsOf(int food1, int food2, int food3) noexcept;

    // Station objects, hidden in the scene until the menu asks for them.
    engine::Ref<engine::Object> _hotdog1, hotdog2, Tomato, Ketchup, Lectuce, Chesse, Potato, Machine;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "FoodManage"; }
};

// The empty glass of the drink station's level.
class GlassControl : public engine::Component {
  public:
    engine::Ref<engine::Image> imageGlass;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "GlassControl"; }
};

// One fries basket: its index among the baskets, and its portion drawn at the fries station's level.
class Fried : public engine::Component {
  public:
    int index = 0;
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "Fried"; }
};

// The fries (or nacho) station level of the kitchen in play; 0 when there is none.
[[nodiscard]] int friesLevelInPlay();

// Lock overlays of the plate slots: the first line's list starts at the second plate. Every kitchen's
// locks behave the same; the classes differ by name only.
class ItemLockDish : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> itemLockBurrito, itemLockTaco;
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "ItemLockDish"; }
};
template <int Suffix>
class ItemLockDishOf final : public ItemLockDish {
    static_assert(Suffix >= 3 && Suffix <= 7);

  public:
    [[nodiscard]] const char* typeName() const override { return kNames[Suffix - 3]; }

  private:
    static constexpr const char* kNames[] = {"ItemLockDish3", "ItemLockDish4", "ItemLockDish5",
                                             "ItemLockDish6", "ItemLockDish7"};
};
using ItemLockDish3 = ItemLockDishOf<3>;
using ItemLockDish4 = ItemLockDishOf<4>;
using ItemLockDish5 = ItemLockDishOf<5>;
using ItemLockDish6 = ItemLockDishOf<6>;
using ItemLockDish7 = ItemLockDishOf<7>;

// The empty glass of restaurants 2 and 3, a picture by the drink level; restaurant 2's kitchen shows none
// in the seasonal restaurants, which dress their own.
class GlassControl1 : public engine::Component {
  public:
    engine::Ref<engine::Image> imageGlass;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "GlassControl1"; }
};
class GlassControl3 : public engine::Component {
  public:
    engine::Ref<engine::Image> imageGlass;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "GlassControl3"; }
};
// "Restaurant2/Up2/tea0" for a folder and a drink level.
[[nodiscard]] std::string emptyGlassPicture(std::string_view folder, int level);

}  // namespace game

namespace game {

// Markers that only carry a picture for the scene (a drink cup's glass, a drink).
class GlassControl4 : public engine::Component {
  public:
    engine::Ref<engine::Image> imageGlass;
    [[nodiscard]] const char* typeName() const override { return "GlassControl4"; }
};
class Soda : public engine::Component {
  public:
    engine::Ref<engine::Image> imageSoda;
    [[nodiscard]] const char* typeName() const override { return "Soda"; }
};

}  // namespace game
