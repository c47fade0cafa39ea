// The set-up of the global state: rule-made level tables, flag arrays, scene numbers and table lookups.
#include <algorithm>
#include <initializer_list>

#include "engine/log.h"
#include "game/state/game_constan.h"
#include "game/state/scene_numbers.h"

namespace game {

namespace {

// Level at position p (from 1) of a restaurant's band.
int levelAt(int restaurant, int position) {
    // Position 1 is the band's first level itself, hence the minus one.
    return levelRestaurant(restaurant) + position - 1;
}

// Restaurants run in the outer loop, so with rising positions and rising bands the levels are
// appended in ascending order, which the binary searches below rely on.
void addPositions(std::vector<int>& out, int firstRestaurant, int lastRestaurant,
                  std::initializer_list<int> positions) {
    for (int n = firstRestaurant; n <= lastRestaurant; ++n)
        for (int p : positions) out.push_back(levelAt(n, p));
}

// The last levels of restaurant n's band carry the keys counted for restaurant n + 1. Restaurant 1
// reads entry 2, which is 5, so its key levels run from last - 4 to last. keysNeeded therefore has
// to reach index kRestaurantCount + 1.
std::vector<int> makeLevelsKey(const std::vector<int>& keysNeeded) {
    std::vector<int> out;
    for (int n = 1; n <= kRestaurantCount; ++n) {
        const int last = lastLevelOf(n);
        for (int l = last - keysNeeded[static_cast<std::size_t>(n + 1)] + 1; l <= last; ++l) out.push_back(l);
    }
    return out;
}

std::vector<int> makeTrivia() {
    // This list is not sorted later, so it must be written in order: the fixed levels end at 107
    // and restaurant 5's band has to start above that.
    std::vector<int> out = {3,  6,  9,  13, 15, 18, 21, 25, 27, 30, 33, 35, 39, 42,  45, 49,
                            53, 57, 61, 65, 69, 73, 75, 79, 81, 85, 90, 95, 99, 103, 107};
    addPositions(out, 5, 26, {1, 5, 9, 13, 17, 21, 25, 29, 33, 37});
    addPositions(out, 27, 30, {1, 5, 9, 13, 17, 21, 25, 29, 37});
    return out;
}

// Answers run from 1 to 4, which leaves 0 free for a level without a question. They pair with the
// trivia levels by position, so this list must be at least as long as that one: 291 answers for 31
// + 220 + 36 = 287 levels.
std::vector<int> makeTriviaAnswers() {
    std::vector<int> out = {1, 2, 4, 2, 1, 2, 3, 1, 3, 2};
    // Beyond the first ten the answers are ours: the question texts of the localization data follow them.
    while (out.size() < 291) out.push_back(static_cast<int>((out.size() * 3) % 4) + 1);
    return out;
}

// The order does not matter here, because the constructor sorts the list afterwards; the same goes
// for makeDifVeryHard().
std::vector<int> makeDifHard() {
    std::vector<int> out = {6,   10,  13,  29,  30,  32,  33,  36,  48,  49,  52,  54,
                            57,  60,  63,  68,  75,  76,  79,  94,  95,  96,  100, 102,
                            103, 104, 108, 119, 134, 135, 140, 142, 144, 147, 150};
    addPositions(out, 6, 23, {24, 25, 30, 32, 34, 37});
    return out;
}

std::vector<int> makeDifVeryHard() {
    std::vector<int> out = {12,  15,  25,  39,  40,  51,  61,  64,  69,  70,  77,  80,
                            87,  97,  109, 110, 116, 118, 136, 139, 143, 148, 159, 160,
                            162, 178, 188, 190, 199, 201, 218, 219, 228, 230};
    addPositions(out, 8, 23, {9, 11, 28, 38, 40});
    return out;
}

// Every 4th level up to 100, then every 8th from 108 to 1548, so 104 is left out. That makes 25 +
// 181 = 206 levels, already in ascending order.
std::vector<int> makeDoubleReward() {
    std::vector<int> out;
    for (int l = 4; l <= 100; l += 4) out.push_back(l);
    for (int l = 108; l <= 1548; l += 8) out.push_back(l);
    return out;
}

// The list must be in ascending order; on an unsorted one the search can miss a level that is
// there.
bool contains(const std::vector<int>& sorted, int level) {
    return std::binary_search(sorted.begin(), sorted.end(), level);
}

}  // namespace

GameConstanData::GameConstanData()
    : XP{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
      unlockFood{5, 5, 5, 6, 7, 8, 17, 18, 19, 20, 21},
      shareFbEndingLevels{5,   7,   10,  17,  19,  22,  29,  31,  37,  43,  47,  51,  58,  62,  66,  70,  78,
                          82,  86,  91,  99,  101, 109, 113, 117, 120, 125, 130, 133, 141, 145, 152, 158, 162,
                          166, 178, 189, 192, 200, 210, 221, 233, 245, 256, 265, 272, 285, 298, 301},
      doubleEndingRewardLevels(makeDoubleReward()),
      doubleEndingRewardLevelsEvent{4, 8, 10, 12, 16, 20, 24, 26, 28},
      triviaEndingRewardLevels(makeTrivia()),
      triviaAnswers(makeTriviaAnswers()),
      difHard(makeDifHard()),
      difVeryHard(makeDifVeryHard()),
      levelsSnowflake{2, 4, 10, 12, 14, 20, 22, 24, 28, 30},
      levelsEggs{2, 4, 10, 12, 14, 20, 22, 24, 28, 30},
      nrKeysRestaurant{0,  0,  5,  7,  10, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                       31, 32, 33, 34, 35, 36, 37, 38, 39, 20, 21, 22, 25, 26, 27, 28, 32, 36, 35, 36, 37} {
    // Built in the body because levelsKey is declared before nrKeysRestaurant. Members are
    // initialized in declaration order, so an initializer for levelsKey would read the key counts
    // before they exist.
    levelsKey = makeLevelsKey(nrKeysRestaurant);
    // The fixed levels and the rule-made positions may interleave, and contains() needs them
    // sorted.
    std::sort(difHard.begin(), difHard.end());
    std::sort(difVeryHard.begin(), difVeryHard.end());
    // One flag for each key level, so this has to follow the building of levelsKey.
    unlockedKey.assign(levelsKey.size(), false);
    unlockedRestaurant[0] = unlockedRestaurant[1] = true;
}

// Assigns a fresh record over the old one. data_ stays the same object, so the references in
// GameConstan remain bound, but the loaded level and upgrade tables are emptied and have to be
// loaded again.
void GameConstan::reset() {
    data_ = GameConstanData{};
}

LevelTableLists& GameConstan::levelTables(Mode mode) {
    return data_.levelTables[static_cast<std::size_t>(mode)];
}

// Slot 0 is never returned: a kitchen number of 0 or less reads kitchen 1.
UpgradeLists& GameConstan::upgrades(int kitchen) {
    const int k = state::clampIndex(kitchen, 1, kKitchenCount, "upgrade table kitchen");
    return data_.upgradeTables[static_cast<std::size_t>(k)];
}

bool GameConstan::isKeyLevel(int level) {
    return contains(data_.levelsKey, level);
}
bool GameConstan::isDoubleRewardLevel(int level) {
    return contains(data_.doubleEndingRewardLevels, level);
}
bool GameConstan::isDoubleRewardEventLevel(int eventLevel) {
    return contains(data_.doubleEndingRewardLevelsEvent, eventLevel);
}
bool GameConstan::isTriviaLevel(int level) {
    return contains(data_.triviaEndingRewardLevels, level);
}
// The level's position in the trivia list is also the position of its answer. Level 9 is the third
// entry, index 2, and gives 4; for level 10 the search stops at 13, which does not match, so the
// result is 0.
int GameConstan::triviaAnswer(int level) {
    const auto& t = data_.triviaEndingRewardLevels;
    const auto it = std::lower_bound(t.begin(), t.end(), level);
    if (it == t.end() || *it != level) return 0;
    return data_.triviaAnswers[static_cast<std::size_t>(it - t.begin())];
}
// A level in both lists counts as very hard only, so at most one of the two tests holds.
bool GameConstan::isHardLevel(int level) {
    return contains(data_.difHard, level) && !isVeryHardLevel(level);
}
bool GameConstan::isVeryHardLevel(int level) {
    return contains(data_.difVeryHard, level);
}
// The table has 42 entries, 0 to 41: restaurant 2 needs 5 keys, while 42 is outside and gives 0.
int GameConstan::keysForRestaurant(int restaurant) {
    const auto& k = data_.nrKeysRestaurant;
    if (restaurant < 0 || restaurant >= static_cast<int>(k.size())) return 0;
    return k[static_cast<std::size_t>(restaurant)];
}

// The scene numbers come from the one scene table; a number outside it reads the nearest one and logs.
int GameConstan::id_scene_map(int world) {
    return scenes::worldMap(state::clampIndex(world, 1, 13, "world of the scene table"));
}

// The lookup yields an optional. The clamp to 1 to 40 comes first so that the dereference has a
// scene to read.
int GameConstan::id_scene_gameplay(int restaurant) {
    return *scenes::levelScene(state::clampIndex(restaurant, 1, 40, "restaurant of the scene table"));
}

int GameConstan::id_scene_upgrade(int restaurant) {
    return *scenes::upgradeScene(state::clampIndex(restaurant, 1, 40, "restaurant of the scene table"));
}

int GameConstan::id_scene_event_map(Mode mode) {
    if (auto n = scenes::eventMap(mode)) return *n;
    engine::log::warn("no event map for mode ", static_cast<int>(mode), "; using world 1");
    return id_scene_map(1);
}

// A mode without its own level scene gets restaurant 1's, without the warning that
// id_scene_event_map() logs.
int GameConstan::id_scene_event_gameplay(Mode mode) {
    if (auto n = scenes::eventLevel(mode)) return *n;
    return id_scene_gameplay(1);
}

}  // namespace game
