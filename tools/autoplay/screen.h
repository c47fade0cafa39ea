// What the player sees of a running level, read from the scene as it shows: the waiting customers and
// their orders, the kitchen's stations, pans, plates, cups and baskets, the coin piles and whether a
// result screen or an offer is up. The kitchen's objects are found once when the level opens.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"
#include "recipes.h"

namespace autoplay {

using ObjectRef = engine::Ref<engine::Object>;

struct CustomerView {
    int slot = 0;
    std::array<int, 3> dishes{};  // 0: served or not ordered
    float patience = 1;           // share of the bar left
};

struct StationView {
    ObjectRef object;
    int kind = 0;
    StationRole role;
};

// Topping: the item's first stage is done and it waits for its pan topping.
enum class PanStage : std::uint8_t { Free, Raw, Cooked, Burnt, Topping };
struct PanView {
    ObjectRef object;
    int row = 0;
    PanStage stage = PanStage::Free;
    float secondsLeft = 0;  // until cooked (raw) or burnt (cooked)
    int dish = 0;           // the dish baking on it, where dishes bake
};

struct PlateView {
    ObjectRef object;
    int row = 0;
    int slot = 0;
    int state = Recipes::kNoPlate;
    int dish = 0;
};

// A cup or basket and the dish it holds (0: still filling).
struct HolderView {
    ObjectRef object;
    int dish = 0;
};

enum class Phase : std::uint8_t { Playing, Won, Lost, Offer };

struct Screen {
    double time = 0;
    Phase phase = Phase::Playing;
    std::vector<CustomerView> customers;
    std::vector<StationView> stations;
    std::vector<PanView> pans;
    std::vector<PlateView> plates;  // by line, then slot
    std::vector<PlateView> ovens;   // the pre-oven slots of the kitchens that bake, by slot
    std::vector<HolderView> cups, baskets;
    bool fryerBusy = false;
    std::vector<ObjectRef> coins;
    ObjectRef decline;  // the offer's "No thanks"
    // Station kinds that show, as bits.
    std::uint32_t shownKinds = 0;
};

// The kitchen of the level now open, found once; `look` reads it every time.
class Eyes {
  public:
    // Nothing when no level of a known kitchen is open.
    [[nodiscard]] static std::optional<Eyes> open(engine::World& world);

    [[nodiscard]] const Recipes& recipes() const noexcept { return recipes_; }
    [[nodiscard]] Screen look() const;

  private:
    struct Station {
        ObjectRef object;
        int kind = 0;
        StationRole role;
        // A pan's cooked and burnt flags, and the clock over a pan or the side machine.
        engine::Ref<engine::Component> component;
        engine::Ref<engine::Component> clock;
        int index = 0;  // the later kitchen's pan number
        // The later pan's entries in the level's state tables: what is on it, and the dish baking on it.
        std::string key{}, dishKey{};
    };
    struct Tile {
        ObjectRef object;
        engine::Ref<engine::Component> component;
        int list = 0;  // plate line 0 or 1, 2 cups, 3 baskets
        int slot = 0;
        ObjectRef picture;  // the plate picture of a plate tile
        bool oven = false;  // a pre-oven slot
        std::string key{};  // the later plate's or pre-oven slot's entry in the level's state tables
    };
    Eyes(engine::World& world, Recipes recipes) : world_(&world), recipes_(recipes) {}
    void openLater(engine::World& world);
    void readStation(const Station& s, Screen& out) const;
    void readTile(const Tile& t, Screen& out) const;

    engine::World* world_;
    Recipes recipes_;
    std::vector<Station> stations_;
    std::vector<Tile> tiles_;
};

}  // namespace autoplay
