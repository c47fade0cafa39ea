// Reading the achievement table.
#include "game/meta/achievements/achievement_table.h"

#include <array>
#include <map>
#include <optional>
#include <set>

#include "engine/log.h"
#include "platform/numbers.h"

namespace game::meta {
namespace {

// Turns the achievement CSV into definitions and keeps one shared table of them with an index from
// id number to row. The table loads at first use, through loadAchievementTable and
// parseAchievementTable, and index then fills the positions that findShippedAchievement reads
// directly. setAchievementTable swaps the shared table, which ends the life of rows handed out
// before. Ids are text of up to three digits without leading zeros; the parser and
// achievementNumber hold to the same form, so a parsed row can be found by its number.
constexpr int kHighestId = 550;

std::optional<RewardType> rewardOf(std::string_view text) {
    // An empty cell means no reward; an unknown word gives nullopt, which makes the parser skip
    // the row.
    if (text == "None" || text.empty()) return RewardType::None;
    if (text == "Gold") return RewardType::Gold;
    if (text == "Gem") return RewardType::Gem;
    return std::nullopt;
}

struct Shipped {
    std::vector<AchievementData> rows;
    std::array<int, kAchievementIds> at{};  // position by id number, -1 for none
};

// An optional, so that "not loaded yet" differs from "loaded but empty".
std::optional<Shipped>& shipped() {
    static std::optional<Shipped> table;
    return table;
}

void index(Shipped& table);

Shipped& shippedTable() {
    auto& table = shipped();
    if (!table) {
        // The table counts as loaded from here on. If the file does not read, it stays empty and
        // is not tried again until setAchievementTable clears it.
        table.emplace();
        table->rows = loadAchievementTable(defaultAchievementFile());
        index(*table);
    }
    return *table;
}

void index(Shipped& table) {
    table.at.fill(-1);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const int n = achievementNumber(table.rows[i].id);
        // The first row with a number keeps it. Parsed rows hold no duplicates, but a table passed
        // to setAchievementTable may.
        if (n >= 0 && table.at[static_cast<std::size_t>(n)] < 0)
            table.at[static_cast<std::size_t>(n)] = static_cast<int>(i);
    }
}

}  // namespace

std::vector<AchievementData> parseAchievementTable(const platform::CsvTable& table, std::string_view file) {
    std::map<std::string, std::size_t, std::less<>> column;
    // Columns are found by header name, so their order in the file is free.
    for (std::size_t c = 0; c < table.header.size(); ++c) column[table.header[c]] = c;
    std::vector<AchievementData> out;
    std::set<std::string, std::less<>> seen;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        auto cell = [&](std::string_view name) -> std::string_view {
            const auto it = column.find(name);
            // A missing column or a row too short for it reads as an empty cell.
            return it != column.end() && it->second < row.size() ? std::string_view(row[it->second]) : "";
        };
        const int line = r < table.lines.size() ? table.lines[r] : 0;
        auto reject = [&](const char* why) {
            engine::log::warn("achievements ", file, " line ", line, ": ", why, "; row skipped");
        };
        AchievementData d;
        const auto id = platform::parseInt(cell("id"));
        if (!id || *id < 0 || *id > kHighestId) {
            reject("id is not a number from 0 to 550");
            continue;
        }
        d.id = std::to_string(*id);
        // "007" parses as 7 but is refused: the text itself serves as the lookup id and store key.
        if (d.id != cell("id")) {
            reject("id has leading zeros or spaces");
            continue;
        }
        // The id is noted before goal and rewards are checked, so a later row with the same id is
        // skipped even if this one fails below.
        if (!seen.insert(d.id).second) {
            reject("id given twice");
            continue;
        }
        d.titleLocalized = std::string(cell("titleLocalized"));
        d.descriptionLocalized = std::string(cell("descriptionLocalized"));
        const auto goal = platform::parseDouble(cell("finishedAtValue"));
        // Written as a negation so that NaN is refused too. The goal later divides the progress
        // for the bar.
        if (!goal || !(*goal > 0)) {
            reject("finishedAtValue is not a number above 0");
            continue;
        }
        d.finishedAtValue = static_cast<float>(*goal);
        const auto type1 = rewardOf(cell("rewardType")), type2 = rewardOf(cell("rewardType2"));
        // An empty amount is 0, while one that does not parse stays nullopt and rejects the row
        // below.
        const auto amount1 =
            cell("rewardInt").empty() ? std::optional<int>(0) : platform::parseInt(cell("rewardInt"));
        const auto amount2 =
            cell("rewardInt2").empty() ? std::optional<int>(0) : platform::parseInt(cell("rewardInt2"));
        if (!type1 || !type2 || !amount1 || !amount2 || *amount1 < 0 || *amount2 < 0) {
            reject("a reward is not None, Gold or Gem with an amount of 0 or more");
            continue;
        }
        d.rewardType = *type1;
        d.rewardInt = *amount1;
        d.rewardType2 = *type2;
        d.rewardInt2 = *amount2;
        d.id_gp = std::string(cell("id_gp"));
        // Restaurant and tier only fill texts here, so an unreadable cell falls back to 0 or 1
        // instead of costing the row.
        d.restaurant = platform::parseInt(cell("restaurant")).value_or(0);
        d.tier = platform::parseInt(cell("tier")).value_or(1);
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<AchievementData> loadAchievementTable(const std::filesystem::path& file) {
    auto read = platform::readCsvTableFile(file);
    if (!read) {
        for (const auto& e : read.errors()) engine::log::warn("achievements: ", e.describe());
        return {};
    }
    return parseAchievementTable(read.value(), file.filename().string());
}

std::filesystem::path defaultAchievementFile() {
    return std::filesystem::path(KITCHORA_DATA_DIR) / "meta" / "achievements.csv";
}

const std::vector<AchievementData>& achievementTable() {
    return shippedTable().rows;
}

void setAchievementTable(std::vector<AchievementData> table) {
    // References from achievementTable and pointers from findShippedAchievement do not outlive
    // this reset.
    shipped().reset();
    if (table.empty()) return;
    shipped().emplace();
    shipped()->rows = std::move(table);
    index(*shipped());
}

const AchievementData* findShippedAchievement(std::string_view id) {
    Shipped& table = shippedTable();
    const int n = achievementNumber(id);
    if (n < 0) return nullptr;
    const int at = table.at[static_cast<std::size_t>(n)];
    return at < 0 ? nullptr : &table.rows[static_cast<std::size_t>(at)];
}

int achievementNumber(std::string_view id) noexcept {
    // "0" itself is allowed, "07" is not. Three characters at most also keep the sum below from
    // overflowing.
    if (id.empty() || id.size() > 3 || (id.size() > 1 && id[0] == '0')) return -1;
    int n = 0;
    for (const char c : id) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    // The result indexes an array of kAchievementIds entries, so kHighestId must stay below that
    // size.
    return n <= kHighestId ? n : -1;
}

std::string fillAchievementText(std::string_view pattern, const AchievementData& data) {
    static constexpr std::array<const char*, 10> kRoman{"I",  "II",  "III",  "IV", "V",
                                                        "VI", "VII", "VIII", "IX", "X"};
    // Tier 4 gives "IV"; tier 11 lies past the list and gives "11".
    const std::string tier = data.tier >= 1 && data.tier <= 10
                                 ? kRoman[static_cast<std::size_t>(data.tier - 1)]
                                 : std::to_string(data.tier);
    const std::pair<std::string_view, std::string> fills[] = {
        {"{goal}", platform::formatNumber(data.finishedAtValue)},
        {"{restaurant}", std::to_string(data.restaurant)},
        {"{tier}", tier},
    };
    std::string out(pattern);
    // With tier 3, "Chef {tier}" becomes "Chef III". The search goes on behind the inserted text,
    // so a fill cannot make it loop.
    for (const auto& [mark, text] : fills)
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + text.size()))
            out.replace(at, mark.size(), text);
    return out;
}

}  // namespace game::meta
