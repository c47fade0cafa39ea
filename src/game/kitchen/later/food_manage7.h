// The later kitchen's set-up per level and its plate drop target. The set-up is the burrito kitchens'
// own: the later kitchens' records give the same menu table. A topping dropped on a later plate adds
// nothing: toppings reach a dish there only by a tap on their station.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/kitchen/burrito_setup.h"

namespace game {

class FoodManage7 final : public FoodManageBurrito {
  public:
    // The set-up of the loaded later kitchen.
    static inline engine::Ref<FoodManage7> instance;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "FoodManage7"; }
};

class DropFood7 final : public engine::Component {
  public:
    std::string nameDish;

    void onStart() override { nameDish = object().name(); }
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDrop; }
    void onDrop(const engine::PointerEvent&) override {}
    [[nodiscard]] const char* typeName() const override { return "DropFood7"; }
};

}  // namespace game
