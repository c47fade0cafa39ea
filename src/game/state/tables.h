// Where the data tables live and how a table read is reported: shared by the level and upgrade loaders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/keys.h"
#include "platform/csv.h"

namespace game {

// The folder of the committed tables (data/tables).
[[nodiscard]] std::filesystem::path defaultTablesFolder();

// Lower-case file word of a mode: "" for the main map, "_christmas" ... "_infinity".
[[nodiscard]] std::string_view modeFileSuffix(Mode mode) noexcept;

namespace tables_detail {
void logRejected(const std::filesystem::path& file, const std::string& errors);
void logMiss(std::string_view table, int index, std::size_t listSize);
}  // namespace tables_detail

// Reads one table file into records; a rejected file logs every error with file, line and column and
// gives no rows.
template <class T>
[[nodiscard]] bool readTableFile(const std::filesystem::path& file, const platform::CsvSchema<T>& schema,
                                 std::vector<T>& rows) {
    auto result = platform::readCsvFile<T>(file, schema);
    if (!result) {
        tables_detail::logRejected(file, result.describe());
        return false;
    }
    rows = std::move(result).take();
    return true;
}

// True when index names an entry of the list; a miss is logged with the table's name, which is only
// made then (a level start is a few indexed reads).
template <class List, class Name>
[[nodiscard]] bool checkedRow(const List& list, int index, Name tableName) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return true;
    tables_detail::logMiss(tableName(), index, list.size());
    return false;
}

}  // namespace game
