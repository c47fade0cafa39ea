// One compact row per kitchen, expanded once into the menus the generator engine runs on.
#include "game/customers/kitchen_menus.h"

#include <algorithm>

#include "game/state/game_setting.h"

namespace game {
namespace {

using enum Layer;

constexpr VariantRow fixedRow(int lo, int hi, std::span<const int> code) {
    return {lo, hi, false, 0, 0, code};
}
constexpr VariantRow drawRow(int lo, int hi, int a, int b, std::span<const int> codes) {
    return {lo, hi, true, a, b, codes};
}

// ---- Outcome tables by variant level ----
constexpr int c1[]{1}, c2[]{2}, c3[]{3}, c4[]{4}, c6[]{6}, c8[]{8}, c9[]{9}, c12[]{12}, c13[]{13}, c21[]{21},
    c31[]{31}, c33[]{33}, c62[]{kDrinkCode}, c63[]{kSideCode};
constexpr int burger1[]{1, 2}, burger2[]{1, 2, 3}, burger3[]{1, 2, 3, 4, 5};
constexpr int hotdog[]{6, 7};
constexpr int pair16[]{1, 6}, whole8[]{1, 2, 3, 4, 5, 6, 7, 8}, taco2[]{21, 22}, whole31[]{31, 32};
constexpr int fam2[]{2, 6, 3}, fam3[]{2, 6, 8, 12, 3, 10}, fam4[]{6, 8, 12, 13, 16, 15, 10, 9};
constexpr int tom2[]{9, 11, 7}, tom3[]{9, 15, 11, 7, 16};
constexpr int trio[]{9, 15, 16};
constexpr int r17[]{4, 5, 7, 8, 9, 12, 13};
constexpr int r19[]{10, 11, 14, 12};
constexpr int base2[]{3, 6}, base3[]{3, 6, 12, 10}, base4[]{6, 12, 13, 16, 15, 10, 9};
constexpr int taco34[]{33, 34};

constexpr int kAnyLo = kAnyVariantLo, kAnyHi = kAnyVariantHi;

constexpr VariantRow kBurger[]{fixedRow(0, 0, c1), drawRow(1, 1, 1, 2, burger1), drawRow(2, 2, 1, 3, burger2),
                               drawRow(3, 4, 1, 5, burger3)};
constexpr VariantRow kHotdog[]{fixedRow(1, 1, c6), drawRow(2, 4, 6, 7, hotdog)};
constexpr VariantRow kWholeBurrito[]{fixedRow(1, 1, c1), drawRow(2, 2, 1, 2, pair16), fixedRow(3, 3, c1),
                                     drawRow(4, 4, 1, 8, whole8)};
constexpr VariantRow kTaco2[]{fixedRow(1, 1, c21), drawRow(2, 4, 1, 2, taco2)};
constexpr VariantRow kWholeTaco[]{fixedRow(1, 1, c31), drawRow(2, 4, 1, 2, whole31)};
constexpr VariantRow kFamily[]{fixedRow(1, 1, c2), drawRow(2, 2, 1, 3, fam2), drawRow(3, 3, 0, 5, fam3),
                               drawRow(4, 4, 1, 8, fam4)};
constexpr VariantRow kFamily7[]{fixedRow(1, 1, c3), drawRow(2, 2, 1, 3, fam2), drawRow(3, 3, 0, 5, fam3),
                                drawRow(4, 4, 1, 8, fam4)};
constexpr VariantRow kTomatoEvery[]{fixedRow(1, 1, c4), drawRow(2, 2, 1, 3, tom2), drawRow(3, 4, 1, 5, tom3)};
constexpr VariantRow kTrio[]{drawRow(kAnyLo, kAnyHi, 1, 3, trio)};
constexpr VariantRow kR17[]{drawRow(kAnyLo, kAnyHi, 1, 7, r17)};
constexpr VariantRow kR19[]{drawRow(kAnyLo, kAnyHi, 1, 4, r19)};
constexpr VariantRow kSauce2Base[]{fixedRow(1, 1, c3), drawRow(2, 2, 0, 1, base2), drawRow(3, 3, 0, 3, base3),
                                   drawRow(4, 4, 1, 7, base4)};
constexpr VariantRow kTaco[]{fixedRow(1, 1, c33), drawRow(2, 4, 6, 7, taco34)};
constexpr VariantRow kDrink1[]{fixedRow(kAnyLo, kAnyHi, std::span<const int>(c8))};
constexpr VariantRow kSide1[]{fixedRow(kAnyLo, kAnyHi, c9)};
constexpr VariantRow kDrink2[]{fixedRow(kAnyLo, kAnyHi, c12)};
constexpr VariantRow kSide2[]{fixedRow(kAnyLo, kAnyHi, c13)};
constexpr VariantRow kDrink[]{fixedRow(kAnyLo, kAnyHi, c62)};
constexpr VariantRow kSide[]{fixedRow(kAnyLo, kAnyHi, c63)};

// ---- Per-kitchen rows ----
enum class M1 : std::uint8_t {
    Family,
    Family7,
    TomatoEvery,
    Trio,
    R17,
    R19,
    Sauce2Base,
    Whole,
    WholeOnObject
};
enum class Pair : std::uint8_t { CheeseOnSauce, ChilliOnSauce };

struct Row {
    int kitchen;
    M1 main1;
    bool wholeMain2;
    bool wholeDrinkSide;
    Pair pair;
    TutorialDish tutorial;
    PatternTableId patterns;
};

constexpr LayerSet kSauceSalad = bit(sauce) | bit(salad);
constexpr LayerSet kSauce2Salad = bit(sauce2) | bit(salad);
constexpr TutorialDish kNoTutorial{};

using P = PatternTableId;
using enum M1;
using enum Pair;

// Restaurants 3 to 40 and the seasonal kitchens; restaurants 1, 2 and the endless mode are built apart.
constexpr Row kRows[]{
    {3, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {4, Family, false, false, CheeseOnSauce, {TutorialFlag::Res4, 8, kSauceSalad}, P::Standard},
    {5, Family, false, false, ChilliOnSauce, {TutorialFlag::Res5, 8, kSauceSalad}, P::Standard},
    {6, Family, false, false, CheeseOnSauce, {TutorialFlag::Res6, 8, kSauce2Salad}, P::Standard},
    {7, Family7, false, false, CheeseOnSauce, {TutorialFlag::Res7, 8, kSauce2Salad}, P::Standard},
    {8, Family, false, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {9, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {10, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {11, TomatoEvery, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {12, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {13, Trio, false, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {14, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {15, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {16, Trio, false, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {17, R17, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {18, Trio, true, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {19, R19, false, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {20, Trio, false, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {21, Whole, true, true, CheeseOnSauce, kNoTutorial, P::SecondDishLate},
    {22, TomatoEvery, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {23, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {24, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {25, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {26, WholeOnObject, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {27, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {28, Whole, true, true, CheeseOnSauce, kNoTutorial, P::SecondDishLate},
    {29, Family, false, false, CheeseOnSauce, kNoTutorial, P::SecondDishLate},
    {30, Family, false, false, CheeseOnSauce, kNoTutorial, P::SecondDishLate},
    {31, WholeOnObject, false, false, CheeseOnSauce, kNoTutorial, P::SecondDishLate},
    {32, Trio, false, false, ChilliOnSauce, kNoTutorial, P::SecondDishLate},
    {33, Family, false, false, CheeseOnSauce, kNoTutorial, P::SecondDishLate},
    {34, Whole, true, true, CheeseOnSauce, kNoTutorial, P::SecondDishLate},
    {35, Whole, true, true, CheeseOnSauce, kNoTutorial, P::SecondDishLate},
    {36, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {37, Family, true, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {38, Sauce2Base, false, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {39, Sauce2Base, false, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {40, Sauce2Base, false, false, ChilliOnSauce, kNoTutorial, P::Standard},
    {kKitchenChristmas, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {kKitchenEaster, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {kKitchenHalloween, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {kKitchenThanksgiving, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {kKitchenSpring, Family, false, false, CheeseOnSauce, kNoTutorial, P::Standard},
    {kKitchenInfinity, Whole, true, true, CheeseOnSauce, kNoTutorial, P::Standard},
};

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

DishMenu whole(std::span<const VariantRow> rows, PictureTable table, Station station, PictureKind kind) {
    DishMenu d;
    d.rows = rows;
    d.picture = kind;
    d.plate = false;
    d.table = table;
    d.tableStation = station;
    return d;
}

DishMenu layered(std::span<const VariantRow> rows, bool plate, LayerStations stations) {
    DishMenu d;
    d.rows = rows;
    d.plate = plate;
    d.stations = stations;
    return d;
}

KitchenMenu restaurant1() {
    KitchenMenu k;
    k.kitchen = 1;
    k.patterns = P::Restaurant1;
    using S = Station;
    k.dishes[0] = layered(kBurger, true, {S::MeatUp, S::CheeseUp, S::None, S::TomatoUp, S::LettuceUp});
    k.dishes[1] = layered(kHotdog, true, {S::SausageUp, S::KetchupUp, S::None, S::None, S::None});
    k.dishes[2] = layered(kDrink1, false, {.meat = S::SodaUp});
    k.dishes[3] = layered(kSide1, false, {.meat = S::FriedUp});
    return k;
}

KitchenMenu restaurant2() {
    KitchenMenu k;
    k.kitchen = 2;
    k.patterns = P::SecondDishLate;
    using S = Station;
    k.dishes[0] = whole(kWholeBurrito, PictureTable::buns, S::BurritoBunUp, PictureKind::WholeIcon);
    k.dishes[0].tutorial = {TutorialFlag::Res2, 1, 0};
    k.dishes[1] = whole(kTaco2, PictureTable::buns2, S::TacoUp, PictureKind::WholeIcon);
    k.dishes[2] = whole(kDrink2, PictureTable::drinkGlassLvls, S::Soda2Up, PictureKind::WholeIcon);
    k.dishes[3] = whole(kSide2, PictureTable::friesServed, S::NachoUp, PictureKind::WholeIcon);
    return k;
}

Mode guardOf(int kitchen) {
    switch (kitchen) {
        case kKitchenChristmas:
            return Mode::Christmas;
        case kKitchenEaster:
            return Mode::Easter;
        case kKitchenHalloween:
            return Mode::Halloween;
        case kKitchenThanksgiving:
            return Mode::Thanksgiving;
        case kKitchenSpring:
            return Mode::Spring;
        default:
            return Mode::Main;
    }
}

KitchenMenu later(const Row& row) {
    using S = Station;
    KitchenMenu k;
    k.kitchen = row.kitchen;
    k.base = dishBase(row.kitchen).value_or(0);
    k.guard = guardOf(row.kitchen);
    k.patterns = row.patterns;
    const bool cheeseOnSauce = row.pair == CheeseOnSauce;
    const LayerStations main1{S::BurritoUp, cheeseOnSauce ? S::Cheese2Up : S::ChilliUp,
                              cheeseOnSauce ? S::ChilliUp : S::Cheese2Up, S::YogurtUp, S::SaladUp};
    if (row.main1 == Whole || row.main1 == WholeOnObject) {
        const auto kind = row.main1 == Whole ? PictureKind::WholeIcon : PictureKind::WholeDishObject;
        k.dishes[0] = whole(kWholeBurrito, PictureTable::buns, S::BurritoUp, kind);
    } else {
        k.dishes[0] = layered(main1Rows(row.main1), true, main1);
    }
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

std::array<KitchenMenu, kKitchenCount + 1> buildMenus() {
    std::array<KitchenMenu, kKitchenCount + 1> menus{};
    menus[1] = restaurant1();
    menus[2] = restaurant2();
    for (const Row& row : kRows) menus[static_cast<std::size_t>(row.kitchen)] = later(row);
    return menus;
}

const std::array<KitchenMenu, kKitchenCount + 1>& menus() {
    static const auto built = buildMenus();
    return built;
}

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
    if (firstRestaurantMember(station)) return std::string(stationSuffix(station));
    return keys::station(kitchen, stationSuffix(station));
}

int stationLevel(int kitchen, Station station) {
    int raw = 1;
    if (int* first = firstRestaurantMember(station)) {
        raw = *first;
    } else if (auto member = blockMember(station); member && kitchen >= 2 && kitchen <= kKitchenCount) {
        raw = GameSetting::kitchen(kitchen).*member;
    }
    return std::clamp(raw, 1, 3);
}

const KitchenMenu* kitchenMenu(int kitchen) noexcept {
    if (kitchen < 1 || kitchen > kKitchenCount) return nullptr;
    return &menus()[static_cast<std::size_t>(kitchen)];
}

const VariantRow* findRow(std::span<const VariantRow> rows, int variant) noexcept {
    for (const auto& row : rows)
        if (variant >= row.minVariant && variant <= row.maxVariant) return &row;
    return nullptr;
}

}  // namespace game
