// The menu of every kitchen as data: dish-id base, the station behind each picture layer, the variant
// rows of each dish kind, layered or whole pictures, tutorial dishes, event guards and pattern tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/customers/dish_ids.h"
#include "game/state/keys.h"

namespace game {

// A station of a kitchen whose upgrade level dresses a picture layer or picks a whole picture.
enum class Station : std::uint8_t {
    None,  // the plate, always at level 1
    // Restaurant 1.
    MeatUp,
    TomatoUp,
    LettuceUp,
    CheeseUp,
    SausageUp,
    KetchupUp,
    SodaUp,
    FriedUp,
    // Restaurant 2 onward, read from the kitchen's own block.
    BurritoUp,
    BurritoBunUp,
    TacoUp,
    Cheese2Up,
    Meat2Up,
    GuacamoleUp,
    ChilliUp,
    YogurtUp,
    SaladUp,
    NachoUp,
    Soda2Up,
};
// The station's member name in a kitchen: "MeatUp", "BurritoBunUp", "R13_Cheese2Up", "RInfinity_TacoUp".
[[nodiscard]] std::string stationName(int kitchen, Station station);
// The stored level as read now; pictures index by it, so anything outside 1 to 3 (an unloaded kitchen
// reads 0) is taken as the nearest level.
[[nodiscard]] int stationLevel(int kitchen, Station station);

// One row of a dish kind's outcomes: the variant levels it takes, and either one fixed code or a draw
// a..b whose value v gives codes[v - a].
struct VariantRow {
    int minVariant, maxVariant;
    bool draws;
    int drawLo, drawHi;
    std::span<const int> codes;
};
inline constexpr int kAnyVariantLo = -2147483647 - 1;
inline constexpr int kAnyVariantHi = 2147483647;

enum class PictureKind : std::uint8_t { Layers, WholeIcon, WholeDishObject };
// The whole-picture tables: the level controller's burrito and taco lists, its drink and side arrays.
enum class PictureTable : std::uint8_t { buns, buns2, drinkGlassLvls, friesServed };

// The stations behind the layers of a layered dish (plate is always level 1).
struct LayerStations {
    Station meat = Station::None, sauce = Station::None, sauce2 = Station::None, tomato = Station::None,
            salad = Station::None;
    [[nodiscard]] Station of(Layer layer) const noexcept;
};

struct DishMenu {
    std::span<const VariantRow> rows;
    PictureKind picture = PictureKind::Layers;
    bool plate = true;  // layered main dishes draw their plate; drinks and sides do not
    LayerStations stations;
    PictureTable table = PictureTable::buns;  // whole pictures
    Station tableStation = Station::None;
    TutorialDish tutorial;
};

struct KitchenMenu {
    int kitchen = 0;
    int base = 0;
    Mode guard = Mode::Main;  // an event kitchen orders only while its own flag is on
    PatternTableId patterns = PatternTableId::Standard;
    std::array<DishMenu, kDishKindCount> dishes{};
    [[nodiscard]] const DishMenu& dish(DishKind kind) const noexcept {
        return dishes[static_cast<std::size_t>(kind)];
    }
};

// The menu of kitchen 1 to 46; null for any other number.
[[nodiscard]] const KitchenMenu* kitchenMenu(int kitchen) noexcept;

// The row of a variant level; null when no row takes it (the slot is left as it was).
[[nodiscard]] const VariantRow* findRow(std::span<const VariantRow> rows, int variant) noexcept;

// Order patterns: the banner and the dish kind of each of up to three slots, and the order the slots'
// generators are called in.
struct PatternRow {
    int banner = 0;
    std::array<std::optional<DishKind>, 3> slots{};
    std::array<std::int8_t, 3> callOrder{};
    std::int8_t calls = 0;
};
[[nodiscard]] std::span<const PatternRow> patternTable(PatternTableId id) noexcept;
// Row of pattern 1.. in the kitchen's table; null for a pattern without a row or an unknown kitchen.
[[nodiscard]] const PatternRow* patternRow(int kitchen, int pattern) noexcept;

// A thief's one-dish order, filled by the endless mode's generators in any kitchen.
struct ThiefRow {
    int banner;
    DishKind kind;
};
[[nodiscard]] std::optional<ThiefRow> thiefRow(int foodOrder) noexcept;
inline constexpr std::array<int, 4> kThiefPatterns{1, 2, 6, 18};

}  // namespace game
