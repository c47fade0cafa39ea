// The current level and restaurant record, and the lookup of its kitchen members by name.
#include "game/state/game_setting.h"

#include <array>
#include <charconv>

#include "engine/log.h"
#include "game/kitchens/kitchen_record.h"
#include "game/kitchens/mode_rows.h"

namespace game {

namespace {

// Turns a member's text name into a pointer to the live int or float inside the one shared record,
// data_. An int lookup tries restaurant 1's flat table first, then splits the name into a kitchen
// number and a suffix, matches the suffix in the kitchen table, and asks the kitchen's record
// whether it carries that member. The tables hold pointers to members, not addresses, so one row
// serves every kitchen block. Results point into static storage, so a write through them changes
// the state that the rest of the class sees.
struct FirstRestaurantMember {
    std::string_view name;
    int GameSettingData::*member;
};

const std::array<FirstRestaurantMember, 22>& firstRestaurantMembers() {
    using D = GameSettingData;
    static const std::array<FirstRestaurantMember, 22> kMembers = {{
        {"FriedUp", &D::FriedUp},         {"MachineUp", &D::MachineUp},
        {"LettuceUp", &D::LettuceUp},     {"CheeseUp", &D::CheeseUp},
        {"SodaUp", &D::SodaUp},           {"CokeUp", &D::CokeUp},
        {"KetchupUp", &D::KetchupUp},     {"TomatoUp", &D::TomatoUp},
        {"SausageUp", &D::SausageUp},     {"MeatUp", &D::MeatUp},
        {"HotdogUp", &D::HotdogUp},       {"BurgerUp", &D::BurgerUp},
        {"PriceMeat", &D::PriceMeat},     {"PriceSausage", &D::PriceSausage},
        {"PriceHotdog", &D::PriceHotdog}, {"PriceBurger", &D::PriceBurger},
        {"PriceTomato", &D::PriceTomato}, {"PriceLettuce", &D::PriceLettuce},
        {"PriceChesse", &D::PriceChesse}, {"PriceKetchup", &D::PriceKetchup},
        {"PriceSoda", &D::PriceSoda},     {"PricePotato", &D::PricePotato},
    }};
    return kMembers;
}

// Splits "R13_TimeBurrito" into kitchen 13 and "TimeBurrito"; names without a prefix are restaurant 2's.
bool splitName(std::string_view name, int& kitchen, std::string_view& suffix) {
    // Set before any test, so both early returns below already describe an unprefixed name.
    kitchen = 2;
    suffix = name;
    if (name.size() < 3 || name[0] != 'R') return true;
    const auto underscore = name.find('_');
    if (underscore == std::string_view::npos) return true;
    const std::string_view head = name.substr(1, underscore - 1);
    suffix = name.substr(underscore + 1);
    // Event names are tried before digits; subtracting the restaurant count turns a kitchen number
    // into its mode.
    for (int k = kKitchenChristmas; k <= kKitchenInfinity; ++k)
        if (head == modeName(static_cast<Mode>(k - kRestaurantCount))) {
            kitchen = k;
            return true;
        }
    int number = 0;
    const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), number);
    // The whole head must be digits: "13x" stops early, an empty head or an overflow sets ec, and
    // each is refused. Leading zeros pass, so "R013_TacoUp" means kitchen 13. On false the suffix
    // has already been cut while kitchen is still 2, so callers must ignore both outputs.
    if (ec != std::errc{} || end != head.data() + head.size() ||
        kitchenRecord(number).names != NameStyle::Numbered)
        return false;
    kitchen = number;
    return true;
}

}  // namespace

const std::vector<KitchenMember>& kitchenMembers() {
    using K = KitchenSettings;
    // The flags run second, later, seasonal: PriceBurritoBuns with true, false, true is absent
    // from the numbered kitchens.
    static const std::vector<KitchenMember> kMembers = {
        {"PriceBurrito", &K::PriceBurrito, true, true, true},
        {"PriceTaco", &K::PriceTaco, true, true, true},
        {"PriceCheese", &K::PriceCheese, true, true, true},
        {"PriceMeat2", &K::PriceMeat2, true, true, true},
        {"PriceGuacamole", &K::PriceGuacamole, true, true, true},
        {"PriceChilli", &K::PriceChilli, true, true, true},
        {"PriceYogurt", &K::PriceYogurt, true, true, true},
        {"PriceSalad", &K::PriceSalad, true, true, true},
        {"PriceSoda2", &K::PriceSoda2, true, true, true},
        {"PriceNacho", &K::PriceNacho, true, true, true},
        {"PriceBurritoBuns", &K::PriceBurritoBuns, true, false, true},
        {"CokeUp", &K::CokeUp, false, true, false},
        {keys::suffix::kBurritoUp, &K::BurritoUp, true, true, true},
        {keys::suffix::kTacoUp, &K::TacoUp, true, true, true},
        {keys::suffix::kCheese2Up, &K::Cheese2Up, true, true, true},
        {keys::suffix::kMeat2Up, &K::Meat2Up, true, true, true},
        {keys::suffix::kGuacamoleUp, &K::GuacamoleUp, true, true, true},
        {keys::suffix::kChilliUp, &K::ChilliUp, true, true, true},
        {keys::suffix::kYogurtUp, &K::YogurtUp, true, true, true},
        {keys::suffix::kSaladUp, &K::SaladUp, true, true, true},
        {keys::suffix::kNachoUp, &K::NachoUp, true, true, true},
        {keys::suffix::kMachineNachoUp, &K::MachineNachoUp, true, true, true},
        {keys::suffix::kSoda2Up, &K::Soda2Up, true, true, true},
        {keys::suffix::kCoke2Up, &K::Coke2Up, true, false, true},
        {keys::suffix::kBurritoBunUp, &K::BurritoBunUp, true, true, true},
        {keys::suffix::kTimeBurrito, &K::TimeBurrito, true, true, true},
        {keys::suffix::kTimeTaco, &K::TimeTaco, true, true, true},
        {keys::suffix::kTimeMachineNacho, &K::TimeMachineNacho, true, true, true},
    };
    return kMembers;
}

bool kitchenHas(int kitchen, const KitchenMember& member) noexcept {
    const KitchenRecord& k = kitchenRecord(kitchen);
    switch (k.names) {
        case NameStyle::Second:
            return member.second;
        case NameStyle::Event:
            return member.seasonal;
        case NameStyle::Numbered:
            // The table's later flag for this member is true but is not consulted here, because
            // the answer varies by kitchen and comes from the record.
            if (member.member == &KitchenSettings::BurritoBunUp) return k.burritoBunStation;
            return member.later;
        // Restaurant 1's members live in the flat table, so none of these rows apply to it.
        case NameStyle::First:
        case NameStyle::None:
            break;
    }
    return false;
}

std::array<KitchenSettings, kKitchenCount + 1> GameSettingData::defaultKitchens() {
    // Each block starts from its own initializers, with all three cook times at 7.
    std::array<KitchenSettings, kKitchenCount + 1> kitchens{};
    // Both bounds are included: kitchens 13 and 32 get 5, 5 and 4, while 12 and 33 keep 7.
    for (int n = 13; n <= 32; ++n) {
        auto& k = kitchens[static_cast<std::size_t>(n)];
        k.TimeBurrito = 5;
        k.TimeTaco = 5;
        k.TimeMachineNacho = 4;
    }
    return kitchens;
}

void GameSetting::reset() {
    // Assigning in place keeps the record's address, so the class's references and pointers from
    // earlier lookups stay valid and now read the defaults, such as 3 for PlayerGems.
    data_ = GameSettingData{};
}

KitchenSettings& GameSetting::kitchen(int number) {
    if (number < 1 || number > kKitchenCount) {
        const int nearest = number < 1 ? 1 : kKitchenCount;
        engine::log::warn("kitchen ", number, " does not exist; reading kitchen ", nearest);
        // The index must be clamped before the array access; 0 becomes 1. Entry 1 is a real block,
        // but separate from restaurant 1's flat members.
        number = nearest;
    }
    return data_.kitchens[static_cast<std::size_t>(number)];
}

int* GameSetting::intMember(std::string_view name) {
    // Whole names are compared, so plain "CokeUp" is restaurant 1's, while "R13_CokeUp" falls
    // through to the kitchen table.
    for (const auto& m : firstRestaurantMembers())
        if (m.name == name) return &(data_.*m.member);
    int number = 0;
    std::string_view suffix;
    if (!splitName(name, number, suffix)) return nullptr;
    // A kitchen that spells the yogurt price its own way answers to that spelling only.
    const std::string_view yogurt = kitchenRecord(number).yogurtPriceSuffix;
    if (yogurt != "PriceYogurt") {
        // The table knows only "PriceYogurt", so a different spelling has to be resolved here,
        // without going through kitchenHas.
        if (suffix == yogurt) return &data_.kitchens[static_cast<std::size_t>(number)].PriceYogurt;
        // Without this return the table below would still accept the common spelling.
        if (suffix == "PriceYogurt") return nullptr;
    }
    // The first matching suffix settles the result: "R13_Coke2Up" finds its row, but the later
    // flag is false, so the caller gets null.
    for (const auto& m : kitchenMembers())
        if (m.suffix == suffix)
            return kitchenHas(number, m) ? &(data_.kitchens[static_cast<std::size_t>(number)].*m.member)
                                         : nullptr;
    return nullptr;
}

float* GameSetting::floatMember(std::string_view name) {
    if (name == "TimeMeat") return &data_.TimeMeat;
    if (name == "TimeSausage") return &data_.TimeSausage;
    if (name == "TimeSoda") return &data_.TimeSoda;
    if (name == "TimeFried") return &data_.TimeFried;
    return nullptr;
}

int& GameSetting::levelNumber(Mode mode) {
    using D = GameSettingData;
    // By mode, in the order of the modes.
    static constexpr std::array<int D::*, kModeCount> kLevels{
        &D::Num_Levels,           &D::Num_Levels_Christmas,    &D::Num_Levels_Easter,
        &D::Num_Levels_Halloween, &D::Num_Levels_Thanksgiving, &D::Num_Levels_Spring,
        &D::Num_Levels_Infinity};
    // The mode's index picks the entry, so a new mode needs its member at the same position in the
    // list.
    return data_.*kLevels[modeIndex(mode)];
}

}  // namespace game
