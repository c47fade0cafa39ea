// One record per kitchen number (1 to 40, the five seasonal restaurants, the endless mode): everything
// that differs between kitchens, read by one implementation of each station, picture, clock and menu.
// This is the only place that tells kitchens apart by number; code elsewhere reads the named fields.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/math.h"
#include "game/kitchens/kitchen_numbers.h"
#include "game/kitchens/kitchen_vocabulary.h"

namespace game {

// The menu rules the food tables are checked against and the generators follow.
struct MenuRules {
    int maxPattern = 18;
    int minFood1 = 1;  // lowest first-line variant whose ordered dishes the kitchen shows stations for
    int maxFood1 = 4;
    int maxFood2 = 4;
    int minFood1ForFood2Above1 =
        2;                      // the guacamole taco needs the guacamole station, shown from this variant
    bool food1Ignored = false;  // generator ignores the variant: stations still follow it
};

// How the kitchen's menu is built: restaurant 1's burgers, restaurant 2's whole dishes, or the later form.
enum class MenuForm : std::uint8_t { None, Burgers, WholeDishes, Later };
// The outcome rows of the later form's first dish line.
enum class Main1Rows : std::uint8_t {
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
// Which of cheese and chilli dresses the first sauce layer of a layered burrito.
enum class SaucePair : std::uint8_t { CheeseOnSauce, ChilliOnSauce };

struct MenuRow {
    MenuForm form = MenuForm::None;
    Main1Rows main1 = Main1Rows::Family;
    bool wholeMain2 = false;
    bool wholeDrinkSide = false;
    SaucePair pair = SaucePair::CheeseOnSauce;
    TutorialDish tutorial{};
};

// Where a kitchen's station levels are kept: restaurant 1's own statics or the kitchen's settings block.
enum class LevelStore : std::uint8_t { None, FirstStatics, Block };
// How the kitchen's keys and generator names are spelt: restaurant 1's own names, restaurant 2's bare
// ones, "R<n>_" and "<n>" of restaurants 3 to 40, the mode's name for the events and the endless mode.
enum class NameStyle : std::uint8_t { None, First, Second, Numbered, Event };
// Which stoves a kitchen draws by pan level.
enum class Stoves : std::uint8_t { None, RoundOnly, Both };
// Which station levels slots 1 to 9 of the level scene show.
enum class SlotColumns : std::uint8_t { None, First, SecondAndEvents, Fourth, Later, LaterNachoLast };
// What the slot 9 machine adds from level 2: lights inner parts, or hides outer ones.
enum class MachineExtras : std::uint8_t { None, InnerLit, OuterHidden };
// Which new ingredients the first levels of the kitchen present, if any.
enum class Introductions : std::uint8_t { None, WholeDishes, Band };

// Lesson step numbers a station sets when the player does the named thing (-1: that lesson has none).
struct LessonSteps {
    int burritoOnPan = -1, burritoDone = -1, burritoCooked = -1;
    int cheese = -1, salad = -1;
    int tacoShell = -1, tacoFilled = -1;
    int meatOnPan = -1, meatDone = -1, meatCooked = -1;
    int tacoPlatesAfterEight = -1;  // the step the taco plates move a lesson on to from step 8
};
inline constexpr LessonSteps kWholeDishLessons{2, 3, 7, 4, -1, 9, -1, -1, 10, 13, -1};
inline constexpr LessonSteps kLayeredLessons{2, 5, 3, 6, 7, -1, 10, 11, 12, 13, 9};
// Restaurant 7: only its clocks and the end of a topping drag move the lesson; slide buttons do the rest.
inline constexpr LessonSteps kLaterLessons{-1, 5, -1, -1, 7, -1, -1, -1, 12, -1, -1};

// The particulars of the burrito and taco stations of restaurants 2 to 6.
struct BurritoStations {
    int index = -1;  // 0 to 4: the class names and station tables of restaurants 2 to 6; -1 none
    // Whole-dish pictures, and the 1 to 8 and 21, 22 dish numbering that goes with them.
    bool wholePictures = false;
    Layer cheeseLayer = Layer::sauce, chilliLayer = Layer::sauce2;
    engine::Vec3 popGrow{1.1f, 1.1f, 1};
    bool popKeepsGrow = false;      // popped tiles settle at their grown size
    bool clockFromZero = true;      // pan clocks open from scale 0, or from where they stand
    float priceDelay = 0;           // prices published a moment after the station shows, or at once
    bool takesDrops = true;         // plates that take dropped toppings
    int achievementBase = 37;       // first achievement id of the kitchen's fifteen: burritos, tacos, nachos
    int chilliFromVariant = 2;      // first-line variant from which the chilli station shows
    bool tacoPlateStation = false;  // the taco plates have a station of their own to show
    bool plateStationBounces = false;      // the first plate station only bounces; shells come from the taco
    bool tacoMeatFromMeatStation = false;  // the taco's meat dresses at the meat station's level
    bool logsUnknownDish = false;          // a serve of an unknown dish id is logged
    std::string_view foodManageName = "FoodManage1";
};

// A lesson overlay and what it holds.
struct Lesson {
    int overlay = 0;  // which lesson overlay runs it (2 to 7), 0 none
    int dayOneLevel = 0;
    std::string_view dayOneKey, dayTwoKey;
    LessonSteps steps{};
    bool endsOnMeat = false;             // the second day ends, both days at once, when the meat goes on
    bool slidesOnCook = false;           // the lesson slides its overlay on each dish cooked onto a plate
    bool tabletFollowsGameplay = false;  // the lesson tablet takes the gameplay tablet's place and size
    // Ingredients presented on the kitchen's first levels: restaurant 2's list, or a band of four.
    Introductions introductions = Introductions::None;
    int introductionRow = -1;              // row of the band's keys
    bool noIntroductionsInEvents = false;  // the kitchen also serves the seasonal restaurants
    // The dishes the overlay's plates hold on slides 7 and 13 (a burrito, a taco).
    int slideBurrito = 0, slideTaco = 0;
    // A one-level station hint: the level it plays on and the key that remembers it.
    int hintLevel = 0;
    std::string_view hintKey;
};

// What the kitchen's upgrade screen shows and how its table and keys are named.
struct UpgradeParticulars {
    bool screen = false;            // the kitchen has an upgrade screen of its own
    int classSuffix = -1;           // the screen's class suffix: 0, 1, 3 to 6, 7 for the shared one
    int stationCount = 0;           // stations on the screen
    bool ownCola = false;           // the cola is kept as the kitchen's own Coke2Up, not CokeUp
    bool singleTacoMarker = false;  // the taco station shows one level marker, not one per level
    bool roundPanSaysFree = false;  // the round pan's free level says so
    bool drinkSavesCola = false;    // a first drink level also saves a missing cola key
    bool closesForLesson = false;   // a failed buy during the upgrade lesson closes the lesson's way
    bool eventScreen = false;       // the screen is the event's, opened by its flag and labelled by it
    std::string_view recordName;    // the table's record name when it is not the usual one
};

// The later kitchen's stations (restaurants 7 to 40, the seasonal restaurants, the endless mode): how
// each one builds its dishes. One station class reads these; nothing there names a restaurant.
enum class LaterToppings : std::uint8_t {
    PlateLayer,    // a topping shows one layer of a plate's dish picture
    PreOven,       // the dish is assembled raw on a pre-oven slot, then baked on a round pan
    WholePicture,  // the plate shows one picture per topping set; the yogurt station lays buns
};
enum class LaterPlate : std::uint8_t {
    Layers,         // plate and main item are layers of the dish picture
    WholeOnPlate,   // the plate picture's own image takes the whole picture
    WholeOnObject,  // the dish picture's whole-dish object takes it; plates wait (state 100) for a bun
};
// What the side machine's picture shows of a run: nothing, portions drawn raw when the run starts, or
// portions shown as they are by the machine's tap.
enum class MachinePortions : std::uint8_t { None, RawOnStart, AsTheyAre };
// A served dish flies as its plate, cup or basket shows it (Separation::copyShown); what differs
// between kitchens is only what a serve counts for.
struct LaterFlight {
    bool familyAchievements = true;  // serves count for the dish-family achievements
};

// Two toppings of which a dish takes at most one.
enum class ToppingPair : std::uint8_t { None, SaladOrYogurt, CheeseOrYogurt };
// How the taco row is built: which plate states the meat pan, the taco and the guacamole stations take.
enum class TacoWay : std::uint8_t {
    Layered,            // meat, then taco and guacamole in either order
    ToppingBeforeMeat,  // as Layered, and the taco topping may also go on before the meat (state 100)
    ShellFirst,         // the taco topping comes first, then the meat, guacamole last
    GuacamoleLast,      // as Layered, but guacamole only on a taco-topped dish
    WholePicture,       // one picture per stage: guacamole lays the shell, the pan the meat, then taco
};
// Which row of the later dish-price table prices a kitchen's dishes, named after its first kitchen.
enum class LaterPrices : std::uint8_t { R7, R8, R9, R10, R11, R12, R14, R16, R18, R26, R34 };

struct LaterStations {
    bool present = false;  // the kitchen plays on the later stations
    LaterToppings toppings = LaterToppings::PlateLayer;
    LaterPlate plate = LaterPlate::Layers;
    ToppingPair pair = ToppingPair::None;
    bool noodles = false;  // the main item cooks in two stages with cheese between them, on the pan
    MachinePortions machinePortions = MachinePortions::None;
    bool quickDrinkRefill = false;  // a served cup fills again in a second, not in the drink time
    LaterFlight flight{};
    TacoWay taco = TacoWay::Layered;
    bool wholeTacoByTacoLevel = false;  // whole taco pictures by the taco level, not the guacamole level
    bool popToTileScale = false;        // popped plates settle at their tile's own scale, not at 1
    LaterPrices prices = LaterPrices::R14;
    bool machineLocks = false;     // the machine picture's lock overlays go at machine levels 2 and 3
    int achievementBase = 0;       // first of fifteen dish achievements: main dish 1, main dish 2, side
    int drinkAchievementBase = 0;  // first of five drink achievements of the kitchen's own (0: none)
    [[nodiscard]] constexpr int emptyPlateState() const noexcept {
        return plate == LaterPlate::WholeOnObject ? 100 : 1;
    }
    // The main dish is assembled on a pre-oven slot and baked on a round pan.
    [[nodiscard]] constexpr bool bakes() const noexcept { return toppings == LaterToppings::PreOven; }
};

struct KitchenRecord {
    int number = 0;          // 0: no kitchen
    Mode mode = Mode::Main;  // the event or endless mode the kitchen belongs to; an event orders only then

    // ---- Dishes ----
    std::optional<int> dishBase;
    bool runTimeBaseByNumber = false;  // the scene's restaurant number alone picks the run-time base
    CodeSpace main1Space = CodeSpace::Toppings, main2Space = CodeSpace::Taco;
    int drinkCode = kDrinkCode, sideCode = kSideCode;

    // ---- Menu ----
    MenuRow menu{};
    PatternTableId patterns = PatternTableId::Standard;
    MenuRules rules{};

    // ---- Stations, keys and pictures ----
    LevelStore levels = LevelStore::None;
    NameStyle names = NameStyle::None;
    std::string_view yogurtPriceSuffix =
        "PriceYogurt";  // the yogurt price's key suffix as the kitchen spells it
    StationClass stationClass = StationClass::DragButton7;
    Stoves stoves = Stoves::None;
    bool firstLevelsStove = false;  // the square-pan stove shows its first-levels picture up to level 4
    SlotColumns slots = SlotColumns::None;
    MachineExtras machine = MachineExtras::None;
    BurritoStations burrito{};
    LaterStations later{};
    bool burritoBunStation = false;     // a later restaurant with the burrito bun station
    bool storesBurritoBunLevel = true;  // the burrito bun level is read from the save
    UpgradeParticulars upgrades{};

    // ---- Smoke ----
    bool cookSmokeShown = true;  // the controller shows cooking smoke on the pans
    bool ownSmoke = true;        // the stations take and give back their pans' smoke themselves
    engine::Vec3 burnSmokePosition{};

    // ---- Lessons ----
    Lesson lesson{};

    [[nodiscard]] constexpr bool known() const noexcept { return number != 0; }
    // One of the 40 restaurants of the main map.
    [[nodiscard]] constexpr bool restaurant() const noexcept { return known() && mode == Mode::Main; }
    // One of the seasonal restaurants (not a main restaurant, not the endless mode).
    [[nodiscard]] constexpr bool seasonal() const noexcept {
        return mode != Mode::Main && mode != Mode::Infinity;
    }
    [[nodiscard]] constexpr bool burritoStations() const noexcept { return burrito.index >= 0; }
    [[nodiscard]] constexpr bool wholePictureBurritos() const noexcept {
        return main1Space == CodeSpace::WholeBurrito;
    }
};

// The record of kitchen 1 to 46; null for any other number.
[[nodiscard]] const KitchenRecord* findKitchen(int kitchen) noexcept;
// The record of kitchen 1 to 46; the empty record (number 0) for any other number.
[[nodiscard]] const KitchenRecord& kitchenRecord(int kitchen) noexcept;
// The kitchen a level plays in: the mode's kitchen, else the scene's restaurant number.
[[nodiscard]] const KitchenRecord& kitchenInPlay(Mode mode, int restaurant) noexcept;
// A thief's order is filled as kitchen 0's.
[[nodiscard]] constexpr bool isThiefKitchen(int kitchen) noexcept {
    return kitchen == 0;
}
// Kitchens 1 to 46 in order.
[[nodiscard]] std::span<const KitchenRecord> allKitchens() noexcept;
// The burrito kitchen at table index 0 to 4 (restaurants 2 to 6).
[[nodiscard]] const KitchenRecord& burritoKitchenAt(std::size_t index) noexcept;
inline constexpr std::size_t kBurritoKitchenCount = 5;

}  // namespace game
