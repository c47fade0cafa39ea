// Table folder, mode file names and the log lines of failed reads.
#include "game/state/tables.h"

#include "engine/log.h"
#include "game/kitchens/mode_rows.h"

namespace game {

std::filesystem::path defaultTablesFolder() {
    return std::filesystem::path(KITCHORA_DATA_DIR) / "tables";
}

std::string_view modeFileSuffix(Mode mode) noexcept {
    return modeRecord(mode).fileSuffix;
}

namespace tables_detail {

void logRejected(const std::filesystem::path& file, const std::string& errors) {
    engine::log::error("table ", file.string(),
                       " cannot be read and stays unloaded; it is read again on the next request:\n", errors);
}

void logMiss(std::string_view table, int index, std::size_t rows) {
    engine::log::error("table ", table, " has no row ", index, " (", rows == 0 ? 0 : rows - 1, " data rows)");
}

}  // namespace tables_detail
}  // namespace game
