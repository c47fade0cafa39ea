// Reads the window's small tables.
#include "frontend/csv_lite.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace frontend {
namespace {

// Turns a comma separated file into rows keyed by column name. readTable trims one line at a time
// and has split cut it into trimmed cells; the first line that is neither blank nor a comment
// becomes the header, which names the cells of the later ones. Quotes have no special meaning, so
// a cell cannot hold a comma.
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(trim(cell));
    // getline yields no cell after a closing comma, so the empty one is added here: "a,b," gives
    // three cells, as "a,b,c" does.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

}  // namespace

std::vector<Row> readTable(const std::filesystem::path& file,
                           std::initializer_list<std::string_view> required) {
    std::vector<Row> rows;
    std::ifstream in(file);
    if (!in) return rows;
    std::vector<std::string> header;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        auto cells = split(t);
        if (header.empty()) {
            header = std::move(cells);
            for (std::string_view column : required) {
                if (std::find(header.begin(), header.end(), column) != header.end()) continue;
                engine::log::error(file.filename().string(), " line ", number, ": no \"", column,
                                   "\" column; table skipped");
                return {};
            }
            continue;
        }
        if (cells.size() > header.size()) {
            engine::log::warn(file.filename().string(), " line ", number,
                              ": more cells than columns; skipped");
            continue;
        }
        Row row;
        // A short row gets empty text for its missing cells, so at() finds each header column in
        // it.
        for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace frontend
