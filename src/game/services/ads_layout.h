// Layout factories of the rewarded videos, their reward popups, the lives popups and the cupcakes.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

// VideoOverlay, WatchAd, watchVideoForEarn, reward1Gem, RewardPopUp, BuyHeart, NoHeartPopupOpener,
// LostHeart, HeartControl, CupCake and GetCupcakes.
void registerAdsComponents(layout::ComponentRegistry& registry);

}  // namespace game
