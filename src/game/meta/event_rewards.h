// The end-of-event prize popup of every seasonal event (the name is the first event's): amounts by the
// player's main level, and a claim that pays them with cupcakes and boosters, marks the event finished,
// puts its levels, stars and collectibles back at their start and returns to the world map.
#pragma once

#include "engine/text.h"
#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "game/state/keys.h"

namespace game {

class ChristmasEventRewards : public engine::Component {
  public:
    // ---- Scene values ----; the first set flag names the event, Christmas unless the scene clears it.
    bool christmasEvent = true, easterEvent = false, halloweenEvent = false, thanksgivingEvent = false,
         springEvent = false;
    engine::Ref<engine::Text> gemsValue, coinsValue;
    int gemsRew = 0, coinsRew = 0;

    static constexpr int kGemsPerLevel = 2, kCoinsPerLevel = 100, kCupcakes = 30;
    static constexpr int kLastStarLevel = 31;

    [[nodiscard]] Mode mode() const noexcept;
    // Sets the one flag of an event.
    void setEvent(Mode m);
    void ClaimEventRewards();

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "ChristmasEventRewards"; }

  private:
    bool filled_ = false;
};

// ChristmasEventRewards (params: the five flags, gemsValue, coinsValue, claim: the claim button).
void registerEventRewardComponents(layout::ComponentRegistry& registry);

}  // namespace game
