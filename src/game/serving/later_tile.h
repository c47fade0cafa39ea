// The serving tile and the cooking clock of the later kitchen as far as its stations use them: the dish id
// a tile holds, the dish picture it stands for and its resting scale; a clock's stage length.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {

class DragOderFood7 : public engine::Component {
  public:
    int idFood = 0;
    // The dish picture the tile stands for (on a pre-oven slot: the dish assembled there).
    engine::Ref<engine::Object> burger;
    // The resting scale the stations pop a plate back to in the kitchens that keep it; taken from the tile
    // when it is first shown.
    engine::Vec3 initialScale{};

    void onShow() override {
        if (initialScale == engine::Vec3{}) initialScale = object().localScale;
    }
    [[nodiscard]] const char* typeName() const override { return "DragOderFood7"; }
};

class TimeCooking7 : public engine::Component {
  public:
    float _timeNum = 0;   // length of the current stage, seconds
    float _timeCook = 0;  // time spent in it

    void onShow() override { _timeCook = 0; }
    [[nodiscard]] const char* typeName() const override { return "TimeCooking7"; }
};

}  // namespace game
