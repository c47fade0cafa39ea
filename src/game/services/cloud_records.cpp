// One field table per record serves writing and reading; each field carries the range a copy may hold.
#include "game/services/cloud_records.h"

#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/state/keys.h"
#include "game/state/level_bands.h"

namespace game::cloud {
namespace {

// Turns the record lists into JSON text and turns a downloaded set of user data back into checked
// values. One table for each record type ties a member to its JSON key and range; write loops over
// that table to build the text and readList loops over the same table to take it apart, so both
// sides agree on the keys. readCloudCopy runs the keys it knows through parseInt or readList and
// gathers the results in one CloudCopy. A single bad number or list drops the whole copy, so a
// caller gets a complete check or nothing. Writing applies no ranges.
template <class R>
struct Field {
    int R::*member;
    const char* name;
    // Both ends are allowed values: with 0 and 3 a star count of 3 passes and 4 is refused.
    int lowest, highest;
};

// Still a real bound: readList compares in a wider type, so 2147483648 is refused before the cast
// to int could change it.
constexpr int kAny = INT_MAX;
constexpr int kLongestCook = 600;  // seconds

// Declared without a body, so using write or readList with a record type that has no table of its
// own fails to compile.
template <class R>
struct Table;

template <>
struct Table<Lvl> {
    static constexpr Field<Lvl> fields[] = {{&Lvl::index, "index", 0, kAny},
                                            {&Lvl::star, "star", 0, 3},
                                            {&Lvl::KeyUnlocked, "KeyUnlocked", 0, 1},
                                            {&Lvl::MapChestBoxId, "MapChestBoxId", 0, 1}};
    // A limit on the number of records, not on the index field. A shorter or empty list is
    // accepted, and readers must cope with it.
    static constexpr std::size_t longest = kLevelCount + 2;
};

template <>
struct Table<UnlockedRestaurant> {
    static constexpr Field<UnlockedRestaurant> fields[] = {{&UnlockedRestaurant::index, "index", 0, kAny},
                                                           {&UnlockedRestaurant::Unlocked, "Unlocked", 0, 1}};
    static constexpr std::size_t longest = kRestaurantCount + 1;
};

template <>
struct Table<Achieve> {
    static constexpr Field<Achieve> fields[] = {{&Achieve::index, "index", 0, kAny},
                                                {&Achieve::Progress, "Progress", 0, kAny},
                                                {&Achieve::Claimed, "Claimed", 0, 1}};
    // Equal to kAchievementCount in cloud_sync.cpp, whose upload holds exactly that many records.
    // If that count grew alone, readCloudCopy would refuse the device's own uploads.
    static constexpr std::size_t longest = 551;
};

template <>
struct Table<Collectible> {
    static constexpr Field<Collectible> fields[] = {{&Collectible::index, "index", 0, kAny},
                                                    {&Collectible::ID, "ID", 0, 13},
                                                    {&Collectible::Amount, "Amount", 0, kAny}};
    static constexpr std::size_t longest = 21;
};

// Station levels 0 (never bought) to 3; cook times 0 (none kept) or seconds.
template <>
struct Table<Upgrade> {
    static constexpr Field<Upgrade> fields[] = {
        {&Upgrade::index, "index", 0, kAny},
        {&Upgrade::BurritoUp, "BurritoUp", 0, 3},
        {&Upgrade::BurritoBunUp, "BurritoBunUp", 0, 3},
        {&Upgrade::TacoUp, "TacoUp", 0, 3},
        {&Upgrade::Cheese2Up, "Cheese2Up", 0, 3},
        {&Upgrade::Meat2Up, "Meat2Up", 0, 3},
        {&Upgrade::SaladUp, "SaladUp", 0, 3},
        {&Upgrade::GuacamoleUp, "GuacamoleUp", 0, 3},
        {&Upgrade::ChilliUp, "ChilliUp", 0, 3},
        {&Upgrade::YogurtUp, "YogurtUp", 0, 3},
        {&Upgrade::Soda2Up, "Soda2Up", 0, 3},
        {&Upgrade::CokeUp, "CokeUp", 0, 3},
        {&Upgrade::MachineNachoUp, "MachineNachoUp", 0, 3},
        {&Upgrade::NachoUp, "NachoUp", 0, 3},
        {&Upgrade::TimeBurrito, "TimeBurrito", 0, kLongestCook},
        {&Upgrade::TimeTaco, "TimeTaco", 0, kLongestCook},
        {&Upgrade::TimeMachineNacho, "TimeMachineNacho", 0, kLongestCook},
        {&Upgrade::Pan1Up, "Pan1Up", 0, 3},
        {&Upgrade::Pan2Up, "Pan2Up", 0, 3},
        {&Upgrade::Disk1Up, "Disk1Up", 0, 3},
        {&Upgrade::Disk2Up, "Disk2Up", 0, 3},
    };
    // No spare record here: GetUpgradePlayfab gives record p to restaurant p + 1, so the longest
    // list ends exactly at restaurant kRestaurantCount.
    static constexpr std::size_t longest = kRestaurantCount;
};

// Keys come from the table and values are integers, so nothing needs escaping. A Lvl with index 4,
// star 2, KeyUnlocked 1 and MapChestBoxId 0 becomes
// [{"index":4,"star":2,"KeyUnlocked":1,"MapChestBoxId":0}]; an empty list becomes [].
template <class R>
std::string write(const std::vector<R>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += '{';
        bool first = true;
        for (const auto& f : Table<R>::fields) {
            if (!first) out += ',';
            first = false;
            out += '"';
            out += f.name;
            out += "\":";
            out += std::to_string(list[i].*f.member);
        }
        out += '}';
    }
    out += ']';
    return out;
}

// Every record an object holding every field as an integer within its range.
template <class R>
std::optional<std::vector<R>> readList(const std::string& text, std::size_t longest) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value and
    // is handled like any other refusal.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    // The length is checked before the reserve below, which keeps the text from deciding how much
    // memory is set aside for records.
    if (j.is_discarded() || !j.is_array() || j.size() > longest) return std::nullopt;
    std::vector<R> out;
    out.reserve(j.size());
    for (const auto& item : j) {
        if (!item.is_object()) return std::nullopt;
        R record;
        for (const auto& f : Table<R>::fields) {
            const auto v = item.find(f.name);
            // A missing field refuses the list, while extra fields are ignored. A value written as
            // 2.0 counts as a float in the JSON library and is refused too.
            if (v == item.end() || !v->is_number_integer()) return std::nullopt;
            // Read wider than int so that 3000000000 is compared as it stands and fails the range
            // test instead of wrapping into it.
            const auto n = v->template get<long long>();
            if (n < f.lowest || n > f.highest) return std::nullopt;
            record.*f.member = static_cast<int>(n);
        }
        out.push_back(record);
    }
    return out;
}

}  // namespace

// The overloads give other files access to the write template, which is local to this file; the
// list's type picks the table.
std::string toJson(const std::vector<Lvl>& list) {
    return write(list);
}
std::string toJson(const std::vector<UnlockedRestaurant>& list) {
    return write(list);
}
std::string toJson(const std::vector<Upgrade>& list) {
    return write(list);
}
std::string toJson(const std::vector<Achieve>& list) {
    return write(list);
}
std::string toJson(const std::vector<Collectible>& list) {
    return write(list);
}

// from_chars accepts a leading minus but no plus sign or leading space, and reports a number too
// big for int as an error. The end pointer catches leftovers: "12a" stops after 2 and is refused.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<CloudCopy> readCloudCopy(const CloudUserData& data) {
    CloudCopy copy;
    // Points at a key literal or at a key inside data, both of which outlive the log call below.
    const char* bad = nullptr;
    auto number = [&](const char* key, std::optional<int>& out, int lowest, int highest) {
        const auto it = data.find(key);
        // A missing key leaves the field empty and is no error. Once a key is bad the remaining
        // checks are skipped, so the log names the first one in the order of the calls below.
        if (it == data.end() || bad) return;
        out = parseInt(it->second);
        if (!out || *out < lowest || *out > highest) bad = key;
    };
    // Texts are taken over unchecked, so a date string can hold anything.
    auto text = [&](const char* key, std::optional<std::string>& out) {
        const auto it = data.find(key);
        if (it != data.end()) out = it->second;
    };
    auto list = [&](std::string_view key, auto& out, std::size_t longest) {
        const auto it = data.find(std::string(key));
        if (it == data.end() || bad) return;
        using List = typename std::remove_reference_t<decltype(out)>::value_type;
        out = readList<typename List::value_type>(it->second, longest);
        if (!out) bad = it->first.c_str();
    };
    number("Coins", copy.coins, 0, kAny);
    number("Gems", copy.gems, 0, kAny);
    number("numberNotFire", copy.numberNotFire, 0, kAny);
    number("numberDoubleCoin", copy.numberDoubleCoin, 0, kAny);
    number("numberFastCook", copy.numberFastCook, 0, kAny);
    number("NrCurrentKeys", copy.nrCurrentKeys, 0, kAny);
    // Starts at 1, unlike the other numbers: a stored "0" makes the whole copy unusable.
    number("Levels", copy.levels, 1, kLevelCount + 1);
    number("UpgradedCupcakesMax", copy.cupcakesMax, 0, kAny);
    number("UpgradedCupcakesMaxLvl", copy.cupcakesMaxLvl, 0, kAny);
    text("StartDate", copy.startDate);
    text("SavedDate", copy.savedDate);
    list("Lvl", copy.lvl, Table<Lvl>::longest);
    list("UnlockedRestaurant", copy.restaurants, Table<UnlockedRestaurant>::longest);
    list("Upgrade", copy.upgrades, Table<Upgrade>::longest);
    // At most one record, but an empty list passes, so its reader must check before taking the
    // front.
    list(kUpgradeEaster, copy.easterUpgrade, 1);
    list("Achieve", copy.achievements, Table<Achieve>::longest);
    list("Collectible", copy.collectibles, Table<Collectible>::longest);
    if (bad) {
        engine::log::warn("the cloud copy's \"", bad,
                          "\" is malformed or out of range; the copy is not used");
        return std::nullopt;
    }
    return copy;
}

}  // namespace game::cloud
