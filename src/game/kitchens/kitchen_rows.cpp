// The kitchen records: one menu line per kitchen, then the stations, pictures, smoke and lessons that the
// kitchens known today differ in. A new kitchen fills its line and whatever of the lists below it joins.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "game/kitchens/kitchen_record.h"
#include "game/kitchens/later_play_rows.h"
#include "game/kitchens/later_station_rows.h"
#include "game/kitchens/level_bands.h"

namespace game {
namespace {

using enum Main1Rows;
using enum SaucePair;
using P = PatternTableId;

constexpr LayerSet kSauceSalad = bit(Layer::sauce) | bit(Layer::salad);
constexpr LayerSet kSauce2Salad = bit(Layer::sauce2) | bit(Layer::salad);
constexpr TutorialDish kNoTutorial{};

// The menu line of restaurants 3 to 40 and the seasonal kitchens: first-line rows, whole second dish,
// whole drink and side, which sauce the cheese takes, the lesson dish and the pattern table.
struct MenuLine {
    int kitchen;
    Main1Rows main1;
    bool wholeMain2;
    bool wholeDrinkSide;
    SaucePair pair;
    TutorialDish tutorial;
    PatternTableId patterns;
};

constexpr MenuLine kMenuLines[]{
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

// ---- Lists of kitchens that share a particular ----
using later_rows::in;
using later_rows::List;
// The plain order puts its sauce on the chilli station, which shows from variant 2.
constexpr List kPlainOnChilli{5,
                              6,
                              8,
                              9,
                              10,
                              12,
                              14,
                              15,
                              23,
                              24,
                              25,
                              27,
                              29,
                              30,
                              33,
                              36,
                              37,
                              kKitchenEaster,
                              kKitchenHalloween,
                              kKitchenThanksgiving,
                              kKitchenSpring};
// Every first-line dish carries the yogurt layer, whose station shows at variant 4 only.
constexpr List kYogurtEvery{11, 22};
// Generators ignore the first-line variant, stations still follow it (variant 4).
constexpr List kVariantIgnored{13, 16, 17, 18, 19, 20, 32};
constexpr List kRoundStoveOnly{8, 9, 33, 34, 35};
constexpr List kNoStoves{2, 3, 4, 5, 6, 7, kKitchenChristmas};

constexpr int kFirstBurritoKitchen = 2;

// Restaurant 1: burgers and hot dogs on its own stations.
constexpr void fillFirst(KitchenRecord& k) {
    k.dishBase = 0;
    k.main1Space = CodeSpace::Burger;
    k.main2Space = CodeSpace::Hotdog;
    k.drinkCode = 8;
    k.sideCode = 9;
    k.menu.form = MenuForm::Burgers;
    k.patterns = P::Restaurant1;
    k.rules = {19, 0, 3, 2, 0, false};
    k.levels = LevelStore::FirstStatics;
    k.names = NameStyle::First;
    k.stationClass = StationClass::DragButton;
    k.stoves = Stoves::Both;
    k.firstLevelsStove = true;
    k.slots = SlotColumns::First;
    k.ownSmoke = false;
}

// Restaurants 2 to 6: the burrito and taco stations.
constexpr void fillBurrito(KitchenRecord& k) {
    const int n = k.number;
    BurritoStations& b = k.burrito;
    b.index = n - kFirstBurritoKitchen;
    k.ownSmoke = false;
    if (n == 2) {
        b.wholePictures = true;
        b.popGrow = {1.2f, 1.1f, 1};
        b.priceDelay = 1;
        b.chilliFromVariant = 3;
        b.plateStationBounces = true;
        k.stationClass = StationClass::DragButton1;
        return;
    }
    constexpr StationClass kClasses[]{StationClass::DragButton3, StationClass::DragButton4,
                                      StationClass::DragButton5, StationClass::DragButton6};
    constexpr std::string_view kFoodManage[]{"FoodManage3", "FoodManage4", "FoodManage5", "FoodManage6"};
    k.stationClass = kClasses[n - 3];
    b.foodManageName = kFoodManage[n - 3];
    const bool late = n >= 5;
    b.cheeseLayer = late ? Layer::sauce2 : Layer::sauce;
    b.chilliLayer = late ? Layer::sauce : Layer::sauce2;
    b.popGrow = late ? engine::Vec3{1.2f, 1.1f, 1} : engine::Vec3{1.1f, 1.1f, 1};
    b.takesDrops = !late;
    b.achievementBase = 37 + 15 * (n - 2);
    b.tacoMeatFromMeatStation = n == 4;
    if (n == 3) {
        b.popKeepsGrow = true;
        b.clockFromZero = false;
        b.tacoPlateStation = true;
        b.logsUnknownDish = true;
        k.cookSmokeShown = false;
        k.burnSmokePosition = {0, 20, 0};
    }
}

// A lesson overlay's two days: the overlay, its first day's level and both days' keys, its steps.
constexpr Lesson overlayLesson(int overlay, int dayOneLevel, std::string_view dayOne, std::string_view dayTwo,
                               const LessonSteps& steps) {
    Lesson l;
    l.overlay = overlay;
    l.dayOneLevel = dayOneLevel;
    l.dayOneKey = dayOne;
    l.dayTwoKey = dayTwo;
    l.steps = steps;
    return l;
}

// Both days' keys of the lesson overlays of restaurants 4 to 7, and the dish codes their slides hold.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kOverlayKeys{{
    {"TutorialRes4Day1", "TutorialRes4Day2"},
    {"TutorialRes5Day1", "TutorialRes5Day2"},
    {"TutorialRes6Day1", "TutorialRes6Day2"},
    {"TutorialRes7Day1", "TutorialRes7Day2"},
}};
constexpr int kLessonBurritoCode = 8, kLessonTacoCode = 33;

// The lessons of the burrito kitchens, the band of ingredient introductions and the station hint.
constexpr void fillLessons(KitchenRecord& k) {
    Lesson& l = k.lesson;
    switch (k.number) {
        case 2:
            l = overlayLesson(2, levelRestaurant(2), "TutorialRes2Day1", "TutorialRes2Day2",
                              kWholeDishLessons);
            l.slideBurrito = 1;
            l.slideTaco = 21;
            l.endsOnMeat = true;
            l.introductions = Introductions::WholeDishes;
            l.noIntroductionsInEvents = true;
            break;
        case 3:
            l.slidesOnCook = true;
            l.tabletFollowsGameplay = true;
            break;
        case 4:
        case 5:
        case 6:
        case 7: {
            // Taught on the restaurant's first two levels; the slides hold the kitchen's lesson dishes.
            const auto& [dayOne, dayTwo] = kOverlayKeys[static_cast<std::size_t>(k.number - 4)];
            l = overlayLesson(k.number, levelRestaurant(k.number), dayOne, dayTwo,
                              k.later.present ? kLaterLessons : kLayeredLessons);
            l.slideBurrito = k.dishBase.value_or(0) + kLessonBurritoCode;
            l.slideTaco = k.dishBase.value_or(0) + kLessonTacoCode;
            break;
        }
        case 38:
            l.hintLevel = 1431;
            l.hintKey = "TutorialR38Finished";
            break;
        default:
            break;
    }
    if (k.number >= 3 && k.number <= 6) {
        l.introductions = Introductions::Band;
        l.introductionRow = k.number - 3;
    }
}

// Restaurants 3 to 40 and the seasonal kitchens: one menu line each.
constexpr void fillLater(KitchenRecord& k, const MenuLine& line) {
    const int n = k.number;
    k.menu = {MenuForm::Later, line.main1, line.wholeMain2, line.wholeDrinkSide, line.pair, line.tutorial};
    k.patterns = line.patterns;
    if (line.main1 == Whole || line.main1 == WholeOnObject) k.main1Space = CodeSpace::WholeBurrito;
    if (line.wholeMain2) k.main2Space = CodeSpace::WholeTaco;
    if (in(kPlainOnChilli, n)) k.rules.minFood1 = 2;
    // Where the yogurt station sets out the bun, no burrito is made before that station shows.
    if (in(kYogurtEvery, n) || k.later.plate == LaterPlate::WholeOnObject) k.rules.minFood1 = 4;
    if (in(kVariantIgnored, n)) {
        k.rules.minFood1 = 4;
        k.rules.food1Ignored = true;
    }
    if (n == kKitchenChristmas) {
        // Layered orders on the second restaurant's stations: both sauces and the salad from variant 3.
        k.rules.minFood1 = 3;
        k.rules.minFood1ForFood2Above1 = 3;
    }
}

// The upgrade screens of restaurants 1 to 40 and the Easter restaurant; the record names of the tables.
constexpr void fillUpgrades(KitchenRecord& k) {
    const int n = k.number;
    UpgradeParticulars& u = k.upgrades;
    if (n == kKitchenChristmas) u.recordName = "UpgradeRestaurantChri";
    u.ownCola = n == 2 || n == kKitchenEaster;
    u.eventScreen = n == kKitchenEaster;
    if (n > kRestaurantCount && n != kKitchenEaster) return;
    u.screen = true;
    u.classSuffix = n <= 2 ? n - 1 : n <= 6 ? n : 7;
    u.stationCount = n == 2 ? 17 : 16;
    u.singleTacoMarker = n == 2;
    u.roundPanSaysFree = n == 1;
    u.closesForLesson = n == 1;
    u.drinkSavesCola = n >= 3 && n <= kRestaurantCount;
}

constexpr KitchenRecord build(int n) {
    KitchenRecord k;
    k.number = n;
    k.mode = n > kRestaurantCount ? static_cast<Mode>(n - kRestaurantCount) : Mode::Main;
    k.levels = LevelStore::Block;
    k.names = n > kRestaurantCount ? NameStyle::Event : NameStyle::Numbered;
    if (n == 5) k.yogurtPriceSuffix = "PriceYorgurt";
    if (n <= 2)
        k.dishBase = 0;
    else if (n <= 15)
        k.dishBase = (n - 2) * 10000;
    else if (n <= kRestaurantCount)
        k.dishBase = n * 10000;
    else
        k.dishBase = kEventDishBase;
    k.runTimeBaseByNumber = n >= 8 && n <= kRestaurantCount;
    k.burritoBunStation = n >= 18 && n <= 32;
    k.storesBurritoBunLevel = n < 3 || n > kRestaurantCount;
    fillUpgrades(k);
    k.stoves = in(kRoundStoveOnly, n) ? Stoves::RoundOnly : in(kNoStoves, n) ? Stoves::None : Stoves::Both;
    k.slots = n == 4                  ? SlotColumns::Fourth
              : n == kRestaurantCount ? SlotColumns::LaterNachoLast
              : n > kRestaurantCount  ? SlotColumns::SecondAndEvents
                                      : SlotColumns::Later;
    if (n == 1) {
        fillFirst(k);
        return k;
    }
    if (n == 2) {
        // Whole-dish pictures of every kind, on the second restaurant's own menu.
        k.main1Space = CodeSpace::WholeBurrito;
        k.main2Space = CodeSpace::WholeTaco2;
        k.drinkCode = 12;
        k.sideCode = 13;
        k.menu.form = MenuForm::WholeDishes;
        k.menu.tutorial = {TutorialFlag::Res2, 1, 0};
        k.patterns = P::SecondDishLate;
        k.names = NameStyle::Second;
        k.slots = SlotColumns::SecondAndEvents;
        k.machine = MachineExtras::InnerLit;
    }
    // The stations first: the menu rules read how the kitchen's plates are built.
    fillLaterStations(k);
    for (const MenuLine& line : kMenuLines)
        if (line.kitchen == n) fillLater(k, line);
    if (n == 3) k.machine = MachineExtras::OuterHidden;
    if (n == kKitchenInfinity) k.machine = MachineExtras::InnerLit;
    if (n >= kFirstBurritoKitchen && n <= 6) fillBurrito(k);
    fillLaterPlay(k);
    fillLessons(k);
    return k;
}

constexpr std::array<KitchenRecord, kKitchenCount + 1> kRecords = [] {
    std::array<KitchenRecord, kKitchenCount + 1> t{};
    for (int n = 1; n <= kKitchenCount; ++n) t[static_cast<std::size_t>(n)] = build(n);
    return t;
}();

}  // namespace

const KitchenRecord* findKitchen(int kitchen) noexcept {
    if (kitchen < 1 || kitchen > kKitchenCount) return nullptr;
    return &kRecords[static_cast<std::size_t>(kitchen)];
}

const KitchenRecord& kitchenRecord(int kitchen) noexcept {
    const KitchenRecord* k = findKitchen(kitchen);
    return k ? *k : kRecords[0];
}

const KitchenRecord& kitchenInPlay(Mode mode, int restaurant) noexcept {
    return kitchenRecord(mode == Mode::Main ? restaurant : kitchenOf(mode));
}

std::span<const KitchenRecord> allKitchens() noexcept {
    return std::span<const KitchenRecord>(kRecords).subspan(1);
}

const KitchenRecord& burritoKitchenAt(std::size_t index) noexcept {
    return kRecords[std::min(index, kBurritoKitchenCount - 1) + kFirstBurritoKitchen];
}

}  // namespace game
