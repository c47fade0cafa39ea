// The order banner over a waiting customer: one icon per order slot, ticked off with a check mark, a pop
// and a shrink when served; pooled, so each show puts every icon's scale and size back.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {

// On each customer: the banner templates by banner number (entry 0 unused) and the happy popup.
class OrdersList : public engine::Component {
  public:
    std::vector<std::string> ordy;
    std::string expressionPrefab;
    [[nodiscard]] const char* typeName() const override { return "OrdersList"; }
};

// On each banner template beside its MenuOrder: the check-mark template.
class OrderDoneSprite : public engine::Component {
  public:
    std::string done_order;
    std::string doneOrderPrefab;
    [[nodiscard]] const char* typeName() const override { return "OrderDoneSprite"; }
};

class MenuOrder : public engine::Component {
  public:
    // Icon slots in order-slot order; an icon's object may carry a dish picture.
    std::vector<engine::Ref<engine::Image>> listFood;
    // Recorded at the first show; the zero scale means not yet recorded.
    std::vector<engine::Vec3> backupScale;
    std::vector<engine::Vec2> backupDimens;

    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kShrinkSeconds = 1.5f;
    static constexpr engine::Vec3 kPopScale{1.2f, 1.2f, 1};

    // Ticks order slot id off; a slot past the icons ticks off the last one.
    void SetDone(int id);
    // Check marks placed by this banner that are still out.
    [[nodiscard]] int checkMarksOut() const;

    void onCreate() override;
    void onShow() override;
    // The check marks go back to the pool with the banner.
    void onHide() override;
    [[nodiscard]] const char* typeName() const override { return "MenuOrder"; }

  private:
    void placeCheckMark(engine::Object& icon);
    std::vector<engine::Ref<engine::Object>> checkMarks_;
    // The list's room while its marks go back, so the next serve's marks take none from the heap.
    std::vector<engine::Ref<engine::Object>> spareMarks_;
};

}  // namespace game
