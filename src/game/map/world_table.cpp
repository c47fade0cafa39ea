// World rows and map names.
#include "game/map/world_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "engine/log.h"
#include "game/map/scene_numbers.h"
#include "game/state/keys.h"
#include "game/state/level_bands.h"
#include "platform/csv.h"

namespace game {
namespace {

// Loads the world rows from CSV and answers lookups on them by world, by level and by map number.
// loadWorldRows fills each row through a schema, adds the map scene by world number and turns the
// chest text into levels; the path text stays as read, for parsePathBend to split. Both list
// parsers cut at semicolons, pass over blank items and give up at the first bad one, so a caller
// gets a whole list or none. worldRow and chestLevelsUpTo share one static list, read at first
// use.
bool readFloat(std::string_view text, float& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars refuses leading spaces, hence the trimming above.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Text left over after the number fails the read: "1.5x" stops at the x.
    return ec == std::errc{} && end == text.data() + text.size();
}

// The numbers jump from 13 to 101, so the pairs are searched, not indexed. A new map needs the
// array size raised too.
constexpr std::array<std::pair<int, std::string_view>, 18> kMapNames{{
    {1, "UI.World.NewYork"},
    {2, "UI.World.Paris"},
    {3, "UI.World.Florida"},
    {4, "UI.World.Texas"},
    {5, "UI.World.Yellowstone"},
    {6, "UI.World.Hawaii"},
    {7, "UI.World.Nevada"},
    {8, "UI.World.Italy"},
    {9, "UI.World.California"},
    {10, "UI.World.Caribbean"},
    {11, "UI.World.Chicago"},
    {12, "UI.World.Niagara"},
    {13, "UI.World.LittleAsia"},
    {101, "UI.World.Christmas"},
    {102, "UI.Tag.EasterEvent"},
    {103, "UI.World.Halloween"},
    {104, "UI.World.Thanksgiving"},
    {105, "UI.World.Spring"},
}};

}  // namespace

std::optional<PathBend> parsePathBend(std::string_view text) {
    PathBend bend;
    while (!text.empty()) {
        const std::size_t cut = text.find(';');
        const std::string_view point = text.substr(0, cut);
        // Without a further semicolon the rest becomes empty and the loop ends after this point.
        text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
        std::size_t start = point.find_first_not_of(' ');
        if (start == std::string_view::npos) continue;
        const std::string_view p = point.substr(start);
        const std::size_t gap = p.find(' ');
        engine::Vec2 v;
        // The first space parts x from y. In "1 2 3" the y part is "2 3", which leaves text over
        // and is refused.
        if (gap == std::string_view::npos || !readFloat(p.substr(0, gap), v.x) ||
            !readFloat(p.substr(gap + 1), v.y))
            return std::nullopt;
        // The first x must be 0 and an equal or smaller x ends the read, so no two neighbouring
        // points share an x.
        if (bend.points.empty() ? v.x != 0 : v.x <= bend.points.back().x) return std::nullopt;
        bend.points.push_back(v);
    }
    if (bend.points.size() < 2) return std::nullopt;
    // "0 5;40 9;80 7" therefore ends at (80, 5), with period 80.
    bend.points.back().y = bend.points.front().y;
    return bend;
}

std::optional<std::vector<int>> parseChestLevels(std::string_view text, int first, int last) {
    std::vector<int> levels;
    while (!text.empty()) {
        const std::size_t cut = text.find(';');
        std::string_view item = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty()) continue;
        int level = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), level);
        // With a band of 21 to 60, "30;60" passes, while "60;30", "30;30" and "30;70" are refused.
        if (ec != std::errc{} || end != item.data() + item.size() || level < first || level > last ||
            (!levels.empty() && level <= levels.back()))
            return std::nullopt;
        levels.push_back(level);
    }
    // Empty text gives an empty list, not a failure: a world may have no chests.
    return levels;
}

std::vector<WorldRow> loadWorldRows(const std::filesystem::path& file) {
    static const platform::CsvSchema<WorldRow> schema{
        {"world", &WorldRow::world},
        {"first_level", &WorldRow::firstLevel},
        {"last_level", &WorldRow::lastLevel},
        {"first_restaurant", &WorldRow::firstRestaurant},
        {"last_restaurant", &WorldRow::lastRestaurant},
        {"ground", &WorldRow::ground},
        {"path", &WorldRow::path},
        {"chests", &WorldRow::chests},
    };
    auto result = platform::readCsvFile<WorldRow>(file, schema);
    if (!result) {
        engine::log::error("world table rejected: ", result.describe());
        return {};
    }
    auto rows = std::move(result).take();
    for (auto& row : rows) {
        row.mapScene = scenes::worldMap(row.world);
        if (auto levels = parseChestLevels(row.chests, row.firstLevel, row.lastLevel)) {
            row.chestLevels = std::move(*levels);
        } else {
            engine::log::error("world table: world ", row.world, " chests \"", row.chests,
                               "\" are not rising levels ", row.firstLevel, " to ", row.lastLevel,
                               "; the world shows no chests");
        }
    }
    return rows;
}

std::filesystem::path defaultWorldTable() {
    return std::filesystem::path(KITCHORA_DATA_DIR) / "layouts" / "maps" / "worlds.csv";
}

const std::vector<WorldRow>& worldRows() {
    // A failed read is kept as well: the list then stays empty for the rest of the run.
    static const std::vector<WorldRow> rows = loadWorldRows(defaultWorldTable());
    return rows;
}

// The pointer stays valid for the run, as the static list does not change.
const WorldRow* worldRow(int world) {
    for (const auto& row : worldRows())
        if (row.world == world) return &row;
    return nullptr;
}

std::vector<int> gateRestaurants(const WorldRow& row) {
    std::vector<int> out;
    // A last restaurant of 3 gives 2, 3 and 4; the upper bound keeps the last world from asking
    // for a restaurant past the end.
    for (int n = 2; n <= std::min(row.lastRestaurant + 1, kRestaurantCount); ++n) out.push_back(n);
    return out;
}

std::vector<int> chestLevelsUpTo(int lastLevel) {
    std::vector<int> out;
    for (const auto& row : worldRows())
        for (int level : row.chestLevels)
            if (level <= lastLevel) out.push_back(level);
    // Rows stand in file order, which need not be world order.
    std::sort(out.begin(), out.end());
    return out;
}

// Goes by the level and restaurant bands, not by the rows, so it answers even when the table did
// not read.
int worldOfLevel(int level) noexcept {
    return worldOfRestaurant(restaurantOfLevel(level));
}

std::string_view mapNameKey(int mapNr) noexcept {
    for (const auto& [nr, key] : kMapNames)
        if (nr == mapNr) return key;
    return {};
}

}  // namespace game
