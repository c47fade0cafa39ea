// Restaurant 1's kitchen dressing per level: the set-up that shows the stations the level's menu uses,
// the empty drink glass, the fries portion of a basket and the locks of plate slots not yet bought.
#pragma once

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

// Lock overlays of the plate slots: the first line's list starts at the second plate.
class ItemLockDish : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> itemLockBurrito, itemLockTaco;
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "ItemLockDish"; }
};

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
