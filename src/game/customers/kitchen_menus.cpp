// One compact row per kitchen (the kitchen records), expanded once into the menus the generator engine runs
// on.
#include "game/customers/kitchen_menus.h"

#include <algorithm>

#include "game/kitchens/kitchen_record.h"
#include "game/state/game_setting.h"

namespace game {
namespace {

using enum Layer;

// Turns each kitchen's record into a full menu and answers the lookups that read it. The constant
// rows pair ranges of variant levels with dish codes. The builders combine those rows with picture
// tables or layer stations, and menus() keeps the result in one array indexed by kitchen number.
// kitchenMenu hands out pointers into that array, and findRow then picks the row for a variant
// level. Upgrade levels are not stored in the menus: a menu names only stations, and stationLevel
// reads their current values on each call.
constexpr VariantRow fixedRow(int lo, int hi, std::span<const int> code) {
    return {lo, hi, false, 0, 0, code};
}
// The code list must hold exactly b - a + 1 entries, because a drawn value v is looked up at v -
// a. The row keeps only a span, so the list needs static storage.
constexpr VariantRow drawRow(int lo, int hi, int a, int b, std::span<const int> codes) {
    return {lo, hi, true, a, b, codes};
}

// ---- Outcome tables by variant level ----
constexpr int c1[]{1}, c2[]{2}, c3[]{3}, c4[]{4}, c6[]{6}, c8[]{8}, c9[]{9}, c12[]{12}, c13[]{13}, c21[]{21},
    c31[]{31}, c33[]{33}, c62[]{kDrinkCode}, c63[]{kSideCode};
constexpr int burger1[]{1, 2}, burger2[]{1, 2, 3}, burger3[]{1, 2, 3, 4, 5};
constexpr int hotdog[]{6, 7};
constexpr int pair16[]{1, 6}, whole8[]{1, 2, 3, 4, 5, 6, 7, 8}, taco2[]{21, 22}, whole31[]{31, 32};
// Position matters here: fam3 is drawn with 0 to 5, so 0 gives 2 and 5 gives 10, while fam4 is
// drawn with 1 to 8, so 1 gives 6 and 8 gives 9.
constexpr int fam2[]{2, 6, 3}, fam3[]{2, 6, 8, 12, 3, 10}, fam4[]{6, 8, 12, 13, 16, 15, 10, 9};
constexpr int tom2[]{9, 11, 7}, tom3[]{9, 15, 11, 7, 16};
constexpr int trio[]{9, 15, 16};
constexpr int r17[]{4, 5, 7, 8, 9, 12, 13};
constexpr int r19[]{10, 11, 14, 12};
constexpr int base2[]{3, 6}, base3[]{3, 6, 12, 10}, base4[]{6, 12, 13, 16, 15, 10, 9};
constexpr int taco34[]{33, 34};

constexpr int kAnyLo = kAnyVariantLo, kAnyHi = kAnyVariantHi;

// Of the tables split by level, only this one has a row for level 0. Level 4 shares the five-code
// row of level 3, and level 5 matches nothing.
constexpr VariantRow kBurger[]{fixedRow(0, 0, c1), drawRow(1, 1, 1, 2, burger1), drawRow(2, 2, 1, 3, burger2),
                               drawRow(3, 4, 1, 5, burger3)};
constexpr VariantRow kHotdog[]{fixedRow(1, 1, c6), drawRow(2, 4, 6, 7, hotdog)};
// The choice does not simply widen with the level: level 2 draws between codes 1 and 6, level 3
// goes back to the fixed code 1, and level 4 draws from all eight.
constexpr VariantRow kWholeBurrito[]{fixedRow(1, 1, c1), drawRow(2, 2, 1, 2, pair16), fixedRow(3, 3, c1),
                                     drawRow(4, 4, 1, 8, whole8)};
constexpr VariantRow kTaco2[]{fixedRow(1, 1, c21), drawRow(2, 4, 1, 2, taco2)};
constexpr VariantRow kWholeTaco[]{fixedRow(1, 1, c31), drawRow(2, 4, 1, 2, whole31)};
constexpr VariantRow kFamily[]{fixedRow(1, 1, c2), drawRow(2, 2, 1, 3, fam2), drawRow(3, 3, 0, 5, fam3),
                               drawRow(4, 4, 1, 8, fam4)};
// Differs from kFamily only at level 1, which gives code 3 instead of 2.
constexpr VariantRow kFamily7[]{fixedRow(1, 1, c3), drawRow(2, 2, 1, 3, fam2), drawRow(3, 3, 0, 5, fam3),
                                drawRow(4, 4, 1, 8, fam4)};
constexpr VariantRow kTomatoEvery[]{fixedRow(1, 1, c4), drawRow(2, 2, 1, 3, tom2), drawRow(3, 4, 1, 5, tom3)};
constexpr VariantRow kTrio[]{drawRow(kAnyLo, kAnyHi, 1, 3, trio)};
constexpr VariantRow kR17[]{drawRow(kAnyLo, kAnyHi, 1, 7, r17)};
constexpr VariantRow kR19[]{drawRow(kAnyLo, kAnyHi, 1, 4, r19)};
// The draw bounds change with the level: levels 2 and 3 start at 0, level 4 at 1. Each lower bound
// has to stay in step with its list, or the lookup shifts by one.
constexpr VariantRow kSauce2Base[]{fixedRow(1, 1, c3), drawRow(2, 2, 0, 1, base2), drawRow(3, 3, 0, 3, base3),
                                   drawRow(4, 4, 1, 7, base4)};
// The draw runs from 6 to 7, so 6 gives code 33 and 7 gives 34.
constexpr VariantRow kTaco[]{fixedRow(1, 1, c33), drawRow(2, 4, 6, 7, taco34)};
// Drinks and sides use one fixed row over the full int range, so a lookup succeeds at any variant
// and no random number is used.
constexpr VariantRow kDrink1[]{fixedRow(kAnyLo, kAnyHi, std::span<const int>(c8))};
constexpr VariantRow kSide1[]{fixedRow(kAnyLo, kAnyHi, c9)};
constexpr VariantRow kDrink2[]{fixedRow(kAnyLo, kAnyHi, c12)};
constexpr VariantRow kSide2[]{fixedRow(kAnyLo, kAnyHi, c13)};
constexpr VariantRow kDrink[]{fixedRow(kAnyLo, kAnyHi, c62)};
constexpr VariantRow kSide[]{fixedRow(kAnyLo, kAnyHi, c63)};

using P = PatternTableId;
using M1 = Main1Rows;
using enum Main1Rows;

// The switch has no default; a value outside the enumerators yields an empty span, on which
// findRow finds no row.
std::span<const VariantRow> main1Rows(M1 rule) {
    switch (rule) {
        case Family:
            return kFamily;
        case Family7:
            return kFamily7;
        case TomatoEvery:
            return kTomatoEvery;
        case Trio:
            return kTrio;
        case R17:
            return kR17;
        case R19:
            return kR19;
        case Sauce2Base:
            return kSauce2Base;
        case Whole:
        case WholeOnObject:
            return kWholeBurrito;
    }
    return {};
}

// The layer stations stay None, since the look comes from one table entry chosen by the level of
// the given station.
DishMenu whole(std::span<const VariantRow> rows, PictureTable table, Station station, PictureKind kind) {
    DishMenu d;
    d.rows = rows;
    d.picture = kind;
    d.plate = false;
    d.table = table;
    d.tableStation = station;
    return d;
}

// The picture kind keeps its default, Layers, and the table fields are left unused.
DishMenu layered(std::span<const VariantRow> rows, bool plate, LayerStations stations) {
    DishMenu d;
    d.rows = rows;
    d.plate = plate;
    d.stations = stations;
    return d;
}

// Base, guard and tutorial keep their defaults: 0, Mode::Main and no values from the record.
KitchenMenu restaurant1(const KitchenRecord& record) {
    KitchenMenu k;
    k.kitchen = record.number;
    k.patterns = record.patterns;
    using S = Station;
    // The stations go by position: meat, sauce, sauce2, tomato, salad. Cheese therefore sits in
    // the sauce layer, and sauce2 has no station.
    k.dishes[0] = layered(kBurger, true, {S::MeatUp, S::CheeseUp, S::None, S::TomatoUp, S::LettuceUp});
    k.dishes[1] = layered(kHotdog, true, {S::SausageUp, S::KetchupUp, S::None, S::None, S::None});
    k.dishes[2] = layered(kDrink1, false, {.meat = S::SodaUp});
    k.dishes[3] = layered(kSide1, false, {.meat = S::FriedUp});
    return k;
}

// Like restaurant 1 it keeps base 0, but all four dishes are whole pictures and main dish 1 takes
// its tutorial from the record.
KitchenMenu restaurant2(const KitchenRecord& record) {
    KitchenMenu k;
    k.kitchen = record.number;
    k.patterns = record.patterns;
    using S = Station;
    // The burrito look follows BurritoBunUp here, whereas later() uses BurritoUp for the same
    // table.
    k.dishes[0] = whole(kWholeBurrito, PictureTable::buns, S::BurritoBunUp, PictureKind::WholeIcon);
    k.dishes[0].tutorial = record.menu.tutorial;
    k.dishes[1] = whole(kTaco2, PictureTable::buns2, S::TacoUp, PictureKind::WholeIcon);
    k.dishes[2] = whole(kDrink2, PictureTable::drinkGlassLvls, S::Soda2Up, PictureKind::WholeIcon);
    k.dishes[3] = whole(kSide2, PictureTable::friesServed, S::NachoUp, PictureKind::WholeIcon);
    return k;
}

KitchenMenu later(const KitchenRecord& record) {
    using S = Station;
    const MenuRow& row = record.menu;
    KitchenMenu k;
    k.kitchen = record.number;
    k.base = record.dishBase.value_or(0);
    k.guard = record.mode;
    k.patterns = record.patterns;
    // The pair decides which station dresses which sauce layer: with CheeseOnSauce, sauce follows
    // Cheese2Up and sauce2 follows ChilliUp; otherwise the two swap.
    const bool cheeseOnSauce = row.pair == SaucePair::CheeseOnSauce;
    const LayerStations main1{S::BurritoUp, cheeseOnSauce ? S::Cheese2Up : S::ChilliUp,
                              cheeseOnSauce ? S::ChilliUp : S::Cheese2Up, S::YogurtUp, S::SaladUp};
    // Both whole rules share the same rows and table and differ only in the picture kind, so they
    // are handled before main1Rows is asked.
    if (row.main1 == Whole || row.main1 == WholeOnObject) {
        const auto kind = row.main1 == Whole ? PictureKind::WholeIcon : PictureKind::WholeDishObject;
        k.dishes[0] = whole(kWholeBurrito, PictureTable::buns, S::BurritoUp, kind);
    } else {
        k.dishes[0] = layered(main1Rows(row.main1), true, main1);
    }
    // Must come after the branch above, because assigning dishes[0] there replaces the whole
    // DishMenu, tutorial included.
    k.dishes[0].tutorial = row.tutorial;
    k.dishes[1] = row.wholeMain2
                      ? whole(kWholeTaco, PictureTable::buns2, S::TacoUp, PictureKind::WholeIcon)
                      : layered(kTaco, true, {S::Meat2Up, S::TacoUp, S::None, S::GuacamoleUp, S::None});
    if (row.wholeDrinkSide) {
        k.dishes[2] = whole(kDrink, PictureTable::drinkGlassLvls, S::Soda2Up, PictureKind::WholeIcon);
        k.dishes[3] = whole(kSide, PictureTable::friesServed, S::NachoUp, PictureKind::WholeIcon);
    } else {
        k.dishes[2] = layered(kDrink, false, {.meat = S::Soda2Up});
        k.dishes[3] = layered(kSide, false, {.meat = S::NachoUp});
    }
    return k;
}

// The array has one extra element so that a kitchen number is its own index; element 0 stays an
// empty default menu.
std::array<KitchenMenu, kKitchenCount + 1> buildMenus() {
    std::array<KitchenMenu, kKitchenCount + 1> menus{};
    for (int n = 1; n <= kKitchenCount; ++n) {
        const KitchenRecord& record = kitchenRecord(n);
        KitchenMenu& menu = menus[static_cast<std::size_t>(n)];
        switch (record.menu.form) {
            case MenuForm::Burgers:
                menu = restaurant1(record);
                break;
            case MenuForm::WholeDishes:
                menu = restaurant2(record);
                break;
            case MenuForm::Later:
                menu = later(record);
                break;
            // The menu stays at its defaults, with empty rows for every dish kind, so no variant
            // level finds a row.
            case MenuForm::None:
                break;
        }
    }
    return menus;
}

// The local static is built on the first call and lives until the program ends, so pointers into
// it stay valid and later calls cost no rebuilding.
const std::array<KitchenMenu, kKitchenCount + 1>& menus() {
    static const auto built = buildMenus();
    return built;
}

// Gives a pointer to member, so one mapping serves the block of any kitchen. Null means the
// station has no field there, as for None and the restaurant 1 stations.
int KitchenSettings::*blockMember(Station station) {
    switch (station) {
        case Station::BurritoUp:
            return &KitchenSettings::BurritoUp;
        case Station::BurritoBunUp:
            return &KitchenSettings::BurritoBunUp;
        case Station::TacoUp:
            return &KitchenSettings::TacoUp;
        case Station::Cheese2Up:
            return &KitchenSettings::Cheese2Up;
        case Station::Meat2Up:
            return &KitchenSettings::Meat2Up;
        case Station::GuacamoleUp:
            return &KitchenSettings::GuacamoleUp;
        case Station::ChilliUp:
            return &KitchenSettings::ChilliUp;
        case Station::YogurtUp:
            return &KitchenSettings::YogurtUp;
        case Station::SaladUp:
            return &KitchenSettings::SaladUp;
        case Station::NachoUp:
            return &KitchenSettings::NachoUp;
        case Station::Soda2Up:
            return &KitchenSettings::Soda2Up;
        default:
            return nullptr;
    }
}

// These levels are static members, not part of a kitchen block, so the result is a plain pointer
// to the live value. Other callers also use a non-null result as the test for a restaurant 1
// station.
int* firstRestaurantMember(Station station) {
    switch (station) {
        case Station::MeatUp:
            return &GameSetting::MeatUp;
        case Station::TomatoUp:
            return &GameSetting::TomatoUp;
        case Station::LettuceUp:
            return &GameSetting::LettuceUp;
        case Station::CheeseUp:
            return &GameSetting::CheeseUp;
        case Station::SausageUp:
            return &GameSetting::SausageUp;
        case Station::KetchupUp:
            return &GameSetting::KetchupUp;
        case Station::SodaUp:
            return &GameSetting::SodaUp;
        case Station::FriedUp:
            return &GameSetting::FriedUp;
        default:
            return nullptr;
    }
}

// For restaurant 1 stations the text is the complete name; for the others it is the part that
// keys::station joins to the kitchen.
std::string_view stationSuffix(Station station) {
    switch (station) {
        case Station::None:
            return "";
        case Station::MeatUp:
            return "MeatUp";
        case Station::TomatoUp:
            return "TomatoUp";
        case Station::LettuceUp:
            return "LettuceUp";
        case Station::CheeseUp:
            return "CheeseUp";
        case Station::SausageUp:
            return "SausageUp";
        case Station::KetchupUp:
            return "KetchupUp";
        case Station::SodaUp:
            return "SodaUp";
        case Station::FriedUp:
            return "FriedUp";
        case Station::BurritoUp:
            return keys::suffix::kBurritoUp;
        case Station::BurritoBunUp:
            return keys::suffix::kBurritoBunUp;
        case Station::TacoUp:
            return keys::suffix::kTacoUp;
        case Station::Cheese2Up:
            return keys::suffix::kCheese2Up;
        case Station::Meat2Up:
            return keys::suffix::kMeat2Up;
        case Station::GuacamoleUp:
            return keys::suffix::kGuacamoleUp;
        case Station::ChilliUp:
            return keys::suffix::kChilliUp;
        case Station::YogurtUp:
            return keys::suffix::kYogurtUp;
        case Station::SaladUp:
            return keys::suffix::kSaladUp;
        case Station::NachoUp:
            return keys::suffix::kNachoUp;
        case Station::Soda2Up:
            return keys::suffix::kSoda2Up;
    }
    return "";
}

// The thief and pattern tables live in kitchen_menus_patterns.cpp.

}  // namespace

// The plate has no station, and stationLevel turns None into level 1.
Station LayerStations::of(Layer layer) const noexcept {
    switch (layer) {
        case Layer::plate:
            return Station::None;
        case Layer::meat:
            return meat;
        case Layer::tomato:
            return tomato;
        case Layer::salad:
            return salad;
        case Layer::sauce:
            return sauce;
        case Layer::sauce2:
            return sauce2;
    }
    return Station::None;
}

std::string stationName(int kitchen, Station station) {
    if (station == Station::None) return {};
    // Restaurant 1 names carry no kitchen part, so the kitchen number is ignored for them.
    if (firstRestaurantMember(station)) return std::string(stationSuffix(station));
    return keys::station(kitchen, stationSuffix(station));
}

int stationLevel(int kitchen, Station station) {
    // Stays 1 when no stored level applies: for None, or for a block station in a kitchen whose
    // levels are not kept in a block.
    int raw = 1;
    if (int* first = firstRestaurantMember(station)) {
        raw = *first;
    } else if (auto member = blockMember(station);
               member && kitchenRecord(kitchen).levels == LevelStore::Block) {
        raw = GameSetting::kitchen(kitchen).*member;
    }
    // A stored 0 becomes 1 and a stored 5 becomes 3.
    return std::clamp(raw, 1, 3);
}

// The number is checked before the cast, since a negative one would become a huge index. An
// unknown kitchen also returns before the menus are built.
const KitchenMenu* kitchenMenu(int kitchen) noexcept {
    if (!findKitchen(kitchen)) return nullptr;
    return &menus()[static_cast<std::size_t>(kitchen)];
}

// Both ends of a row count, and the first match wins, so rows should not overlap. In kBurger,
// level 4 gives the last row; in kHotdog, level 0 gives null.
const VariantRow* findRow(std::span<const VariantRow> rows, int variant) noexcept {
    for (const auto& row : rows)
        if (variant >= row.minVariant && variant <= row.maxVariant) return &row;
    return nullptr;
}

}  // namespace game
