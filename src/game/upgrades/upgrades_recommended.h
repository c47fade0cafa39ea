// The recommended upgrade: a fixed priority list per restaurant, walked in two passes (the first station
// at level 1, else the first at level 2 in the second pass's order), marks at most one tile with its badge.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace game {
namespace upgrades {

class UpgradeTile;

inline constexpr int kNothingToRecommend = 999;

// The walk over the levels of a list's steps (first half the first pass, second half the second); a step
// without a tile is none and passed over. The step to recommend, or kNothingToRecommend when the last
// step stands at level 3, else step 0.
[[nodiscard]] int recommendedStep(std::span<const std::optional<int>> levels) noexcept;

}  // namespace upgrades

class UpgradesRecommended : public engine::Component {
  public:
    // Entry i is the tile of the station that step i tests; an entry may name no tile.
    std::vector<engine::Ref<engine::Object>> recoOrder;
    int orderNr = upgrades::kNothingToRecommend;

    // Hides every badge of the list and shows the one of the walk's step.
    void RefreshList();
    // The walk of this scene's list over the levels the game holds now.
    [[nodiscard]] int GetOrder() const;

    // The first walk waits until every shown tile of the list has loaded its level.
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "UpgradesRecommended"; }

  private:
    [[nodiscard]] upgrades::UpgradeTile* tileAt(std::size_t step) const;
    engine::Routine refreshWhenLoaded();
};

}  // namespace game
