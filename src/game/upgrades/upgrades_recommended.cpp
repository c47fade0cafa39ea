// Recommended upgrade walk and badge.
#include "game/upgrades/upgrades_recommended.h"

#include "game/upgrades/upgrade_tile.h"

namespace game {
namespace upgrades {

// Finds the tile to recommend and moves the badge to it. The order list has two halves: the first
// is searched for a station at level 1, the second for one at level 2. With levels {2, 1, 1, 2, 1,
// 1} the answer is step 1. Empty levels match nothing. If neither search hits, a last entry at
// level 3 means nothing is left; otherwise step 0 is given.
int recommendedStep(std::span<const std::optional<int>> levels) noexcept {
    const std::size_t k = levels.size() / 2;
    for (std::size_t i = 0; i < k; ++i)
        if (levels[i] == 1) return static_cast<int>(i);
    for (std::size_t i = k; i < 2 * k; ++i)
        if (levels[i] == 2) return static_cast<int>(i);
    if (k > 0 && levels[2 * k - 1] == 3) return kNothingToRecommend;
    return 0;
}

}  // namespace upgrades

// Null covers a step past the end, an empty or expired reference and an object without a tile.
upgrades::UpgradeTile* UpgradesRecommended::tileAt(std::size_t step) const {
    if (step >= recoOrder.size()) return nullptr;
    engine::Object* o = recoOrder[step].get();
    return o ? o->get<upgrades::UpgradeTile>() : nullptr;
}

int UpgradesRecommended::GetOrder() const {
    std::vector<std::optional<int>> levels(recoOrder.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (const upgrades::UpgradeTile* tile = tileAt(i)) levels[i] = tile->level();
    return upgrades::recommendedStep(levels);
}

void UpgradesRecommended::RefreshList() {
    orderNr = GetOrder();
    // All badges go off before one goes on, because the same tile may stand in both halves.
    for (std::size_t i = 0; i < recoOrder.size(); ++i)
        if (upgrades::UpgradeTile* tile = tileAt(i)) tile->HideShowReco(false);
    if (orderNr == upgrades::kNothingToRecommend) return;
    if (upgrades::UpgradeTile* tile = tileAt(static_cast<std::size_t>(orderNr))) tile->HideShowReco(true);
}

void UpgradesRecommended::onStart() {
    startRoutine(refreshWhenLoaded());
}

engine::Routine UpgradesRecommended::refreshWhenLoaded() {
    // A frame loop: a tile hidden before its load never loads, and is not waited for.
    for (;;) {
        // Worked out anew each frame, so a tile hidden meanwhile stops holding up the refresh.
        bool waiting = false;
        for (std::size_t i = 0; i < recoOrder.size(); ++i)
            if (const upgrades::UpgradeTile* tile = tileAt(i); tile && tile->isShown() && !tile->loaded())
                waiting = true;
        if (!waiting) break;
        co_await engine::nextFrame();
    }
    RefreshList();
}

}  // namespace game
