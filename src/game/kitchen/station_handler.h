// One handler per station kind, shared by the kitchens' station classes: whether the station shakes when
// tapped, whether it can take the tap now, and what the tap does. A new kind is a new row of a kitchen's
// table.
#pragma once

#include <array>
#include <cstddef>

namespace game::kitchen {

template <class Station>
struct StationHandler {
    bool shakes = false;
    bool (*canTake)(Station&) = nullptr;  // null: always
    void (Station::*apply)() = nullptr;   // null: the tap does nothing more
};

// The row of a kind in a kitchen's table; null for a kind outside it.
template <class Station, std::size_t N, class Kind>
[[nodiscard]] constexpr const StationHandler<Station>* handlerOf(
    const std::array<StationHandler<Station>, N>& table, Kind kind) noexcept {
    const auto i = static_cast<std::size_t>(kind);
    return i < N ? &table[i] : nullptr;
}

// A tap: the shake, then the question, then the act.
template <class Station>
void runTap(Station& station, const StationHandler<Station>* h) {
    if (!h) return;
    if (h->shakes) station.VibrateAnimThis();
    if (h->canTake && !h->canTake(station)) return;
    if (h->apply) (station.*(h->apply))();
}

}  // namespace game::kitchen
