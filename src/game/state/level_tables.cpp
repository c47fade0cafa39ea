// Reads the level tables into their lists once, and copies one level's row into GameSetting.
#include "game/state/level_tables.h"

#include "engine/log.h"
#include "game/state/records.h"

namespace game {
namespace {

// Supplies one level's settings from three CSV tables: gameplay, customer arrival and food. Each
// load function reads its file into column lists on first use, then checks the level number and
// copies that row into the setting; the three can run in any order. The lists act as the cache but
// do not record their folder or mode, so a LevelTableLists must be used with one folder and mode,
// or emptied before a change. On false the setting is left untouched.
std::string fileName(std::string_view stem, Mode mode) {
    return std::string(stem) + std::string(modeFileSuffix(mode)) + ".csv";
}

// Appends the placeholder and every row only once the whole table was read.
template <class Record, class Append>
bool readIntoLists(const std::filesystem::path& file, Append append) {
    std::vector<Record> rows;
    // A failed read appends nothing, so the lists stay empty and the next call tries the file
    // again.
    if (!readTableFile(file, Record::schema(), rows)) return false;
    append(Record{});  // element 0: the placeholder, so a level number reads its own entry
    for (const Record& r : rows) append(r);
    return true;
}

}  // namespace

std::string gameplayFileName(Mode mode) {
    return fileName("gameplay", mode);
}
std::string arrivalFileName(Mode mode) {
    return fileName("time_init_cus", mode);
}
std::string foodFileName(Mode mode) {
    return fileName("food", mode);
}

bool loadGameplayRow(const std::filesystem::path& folder, Mode mode, int idLevels, LevelTableLists& l,
                     GameSettingData& setting) {
    // Kept as a callable so that this function builds no file name when the table is already
    // loaded.
    const auto name = [mode] { return gameplayFileName(mode); };
    // One list stands for all eight, because they are filled together and have equal length. A new
    // column needs both a push here and a copy below, or it would never reach the setting.
    if (l.CUS_NUM.empty()) {
        const bool read = readIntoLists<GamePlay>(folder / name(), [&](const GamePlay& r) {
            l.CUS_NUM.push_back(r.NUM_CUS);
            l.TIME_LEVEL.push_back(r.TIME_LEVEL);
            l.TIME_CUS.push_back(r.TIME_CUS_WAITING);
            l.STAR1.push_back(r.STAR_1);
            l.STAR2.push_back(r.STAR_2);
            l.STAR3.push_back(r.STAR_3);
            l.NUM_FOOD.push_back(r.NUM_FOOD);
            l.isFinish.push_back(r.isFinish);
        });
        if (!read) return false;
    }
    // Checking one list covers the others, and it must come before the cast, which would turn a
    // negative level into a huge index. With three rows read, each list has four elements and
    // level 3 reads index 3.
    if (!checkedRow(l.CUS_NUM, idLevels, name)) return false;
    const auto i = static_cast<std::size_t>(idLevels);
    setting.CUS_NUM = l.CUS_NUM[i];
    setting.TIME_LEVEL = l.TIME_LEVEL[i];
    setting.TIME_CUS = l.TIME_CUS[i];
    setting.STAR1 = l.STAR1[i];
    setting.STAR2 = l.STAR2[i];
    setting.STAR3 = l.STAR3[i];
    setting.NUM_FOOD = l.NUM_FOOD[i];
    setting.isFinish = l.isFinish[i];
    return true;
}

bool loadArrivalRow(const std::filesystem::path& folder, Mode mode, int idLevels, LevelTableLists& l,
                    GameSettingData& setting) {
    const auto name = [mode] { return arrivalFileName(mode); };
    // The minimum list answers for the maximum list too, as each row adds one value to both.
    if (l.timeInitMin.empty()) {
        const bool read = readIntoLists<TimeInitCus>(folder / name(), [&](const TimeInitCus& r) {
            l.timeInitMin.push_back(r.MIN_TIME);
            l.timeInitMax.push_back(r.MAX_TIME);
        });
        if (!read) return false;
    }
    if (!checkedRow(l.timeInitMin, idLevels, name)) return false;
    // A new pair each time, so what the last level did to its gaps does not carry over.
    const auto i = static_cast<std::size_t>(idLevels);
    // Element 0 comes from MIN_TIME and element 1 from MAX_TIME. The assignment replaces the whole
    // list, including anything added to it since.
    setting.ListTimeCusRandom = {static_cast<float>(l.timeInitMin[i]), static_cast<float>(l.timeInitMax[i])};
    return true;
}

bool loadFoodRow(const std::filesystem::path& folder, Mode mode, int idLevels, LevelTableLists& l,
                 GameSettingData& setting) {
    const auto name = [mode] { return foodFileName(mode); };
    // Burger speaks for Hotdog and Potato in the same way, both for being loaded and for the range
    // check.
    if (l.Burger.empty()) {
        const bool read = readIntoLists<FOOD>(folder / name(), [&](const FOOD& r) {
            l.Burger.push_back(r.Burger);
            l.Hotdog.push_back(r.Hotdog);
            l.Potato.push_back(r.Potato);
        });
        if (!read) return false;
    }
    if (!checkedRow(l.Burger, idLevels, name)) return false;
    const auto i = static_cast<std::size_t>(idLevels);
    // The food slots are fixed by column: Burger fills FoodID1, Hotdog FoodID2 and Potato FoodID3.
    setting.FoodID1 = l.Burger[i];
    setting.FoodID2 = l.Hotdog[i];
    setting.FoodID3 = l.Potato[i];
    return true;
}

}  // namespace game
