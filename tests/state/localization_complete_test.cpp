// Every text of every localization file in every one of the game's 18 languages: one test over all
// the files, naming each key that lacks a language.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/language.h"
#include "platform/csv.h"

namespace {

using game::kLanguages;

// Reads the CSV files of the localization folder and gathers a line for each gap: an unreadable
// file, a missing column or an empty text. Nothing fails until the end, so one run lists all the
// gaps together.
TEST(LocalizationComplete, EveryKeyHasATextInEveryLanguage) {
    const auto folder = std::filesystem::path(KITCHORA_DATA_DIR) / "localization";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".csv") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the report the same between runs.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    std::vector<std::string> missing;
    int keys = 0;
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        auto table = platform::readCsvTableFile(file);
        if (!table) {
            missing.push_back(name + ": unreadable: " + table.describe());
            continue;
        }
        const auto& header = table.value().header;
        // Gives the header's size when the name is absent, so callers compare with that size
        // before they use the index.
        const auto column = [&](std::string_view n) {
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), n) - header.begin());
        };
        const std::size_t key = column("key");
        if (key >= header.size()) {
            missing.push_back(name + ": no key column");
            continue;
        }
        // An absent language column is reported once here, and the row check below skips it.
        for (std::string_view language : kLanguages)
            if (column(language) >= header.size())
                missing.push_back(name + ": no column " + std::string(language));
        for (const auto& row : table.value().rows) {
            if (key >= row.size() || row[key].empty()) continue;
            ++keys;
            for (std::string_view language : kLanguages) {
                const std::size_t at = column(language);
                // A row may be shorter than the header. The size is tested before the cell is
                // read, so with 12 cells a language in column 15 counts as missing.
                if (at < header.size() && (at >= row.size() || row[at].empty()))
                    missing.push_back(name + ": " + row[key] + " has no " + std::string(language) + " text");
            }
        }
    }
    // Files without a single keyed row would otherwise pass, since nothing would be missing.
    EXPECT_GT(keys, 0);
    std::string all;
    for (const auto& m : missing) all += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:" << all;
}

}  // namespace
