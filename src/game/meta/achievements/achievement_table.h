// The achievement definitions, one row each, as the game ships them in data/meta/achievements.csv: the
// same list for the map's window and for counting in the levels.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/csv.h"

namespace game::meta {

enum class RewardType { None = 0, Gold = 1, Gem = 2 };

struct AchievementData {
    std::string id;
    std::string titleLocalized;
    std::string descriptionLocalized;
    float value = 0;
    float finishedAtValue = 1;
    bool finished = false;
    bool claimed = false;
    RewardType rewardType = RewardType::None;
    int rewardInt = 0;
    RewardType rewardType2 = RewardType::None;
    int rewardInt2 = 0;
    std::string id_gp;
    // What the texts fill in: the restaurant a per-restaurant goal counts in (0: anywhere) and the step
    // of its family, 1 for the first goal.
    int restaurant = 0;
    int tier = 1;
};

// Rows of a table; a broken row (bad number, id outside 0 to 550, an id given twice, a goal not above 0)
// is logged by its line and skipped, the rest stay.
[[nodiscard]] std::vector<AchievementData> parseAchievementTable(const platform::CsvTable& table,
                                                                 std::string_view file);
[[nodiscard]] std::vector<AchievementData> loadAchievementTable(const std::filesystem::path& file);
[[nodiscard]] std::filesystem::path defaultAchievementFile();

// The shipped table, read once; tests may put their own in its place (empty: read the file again).
[[nodiscard]] const std::vector<AchievementData>& achievementTable();
void setAchievementTable(std::vector<AchievementData> table);
// The shipped definition of an id, or null; without a search, as every served dish asks for many.
[[nodiscard]] const AchievementData* findShippedAchievement(std::string_view id);

// The number an id's text names (0 to 550, written without leading zeros), or -1.
[[nodiscard]] int achievementNumber(std::string_view id) noexcept;
inline constexpr int kAchievementIds = 551;

// A title or description with "{goal}", "{restaurant}" and "{tier}" (written I, II, III ...) filled in.
[[nodiscard]] std::string fillAchievementText(std::string_view pattern, const AchievementData& data);

}  // namespace game::meta
