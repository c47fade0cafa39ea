// Writes every level and upgrade table of the game from the design in design.h; same design, same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "design.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/finish_types.h"
#include "game/state/tables_menu.h"
#include "prices.h"

namespace datagen {
namespace {

namespace tables = game::tables;
using Files = std::map<std::string, std::string>;

// Rounds to the nearest multiple of step, halves away from zero, and gives at least one step:
// roundTo(2, 5) is 5, not 0, so no price or coin goal comes out free.
int roundTo(double v, int step) {
    return std::max(step, static_cast<int>(std::lround(v / step)) * step);
}
int iround(double v) {
    return static_cast<int>(std::lround(v));
}

// Level numbers run on through the whole game, so first is a game-wide number while count is the
// restaurant's own.
struct Band {
    int first, count;
};
// Each band starts where the one before ends: 1 to 15, 16 to 40, 41 to 70, 71 to 110, then 40
// levels each up to 1550. Changing a count means moving every later first.
Band restaurantBand(int r) {
    if (r == 1) return {1, 15};
    if (r == 2) return {16, 25};
    if (r == 3) return {41, 30};
    if (r == 4) return {71, 40};
    return {111 + 40 * (r - 5), 40};
}

// In these types the clock sets the length of the level, and paceLevel works out the customers
// from it. The list is written out here, so a change in game::finishRule does not reach it.
bool timed(int finish) {
    return finish == 2 || finish == 6 || finish == 7 || finish == 8 || finish == 10;
}
// Type 10 is in timed() as well, which keeps it off the every-heart goal in paceLevel. Types in
// neither this list nor measuresDishes are scored in coins.
bool measuresLikes(int finish) {
    return finish == 3 || finish == 10 || finish == 13 || finish == 15;
}
bool measuresDishes(int finish) {
    return finish == 4 || finish == 12 || finish == 14;
}

// Default cook time of a kitchen's pans and side machine, as the game holds it before any upgrade.
int panSeconds(int kitchen) {
    if (kitchen == 1) return 5;
    if (kitchen >= 13 && kitchen <= 32) return 5;
    return 7;
}
// The first restaurant would get 7 here, but its station table has no cook machine to use it.
int machineSeconds(int kitchen) {
    return (kitchen >= 13 && kitchen <= 32) ? 4 : 7;
}

// The order of the steps matters: the ladder is fitted to the kitchen, the tutorials raise it,
// then the pattern caps read the final food2 and food3.
Menu ladderMenu(int kitchen, int position, int count) {
    const tables::KitchenRules k = tables::kitchenRules(kitchen);
    // Position counts from 1. A run of a single level gets 0 instead of a division by zero.
    const double t = count > 1 ? double(position - 1) / double(count - 1) : 0.0;
    MenuStep step = kMenuLadder[0];
    // The last step reached wins, so the ladder must stay sorted by from. With 40 levels, position
    // 4 gives 3/39 = 0.077 and stays on the first step; position 5 gives 0.103 and takes the
    // second.
    for (const MenuStep& s : kMenuLadder)
        if (t >= s.from) step = s;
    Menu m{std::clamp(k.minFood1 + step.food1Above, k.minFood1, k.maxFood1), std::min(step.food2, k.maxFood2),
           step.side ? 1 : 0, step.numFood};
    // Where customers ask for the side before the second dish, the ladder's second step brings the side.
    if (k.patterns == tables::PatternTable::SecondDishLate && step.food2 == 1 && !step.side) {
        // With food2 back at 0, the cap further down also keeps numFood below the first pattern
        // that orders the second dish.
        m.food2 = 0;
        m.food3 = 1;
    }
    // Variant 3 of the whole-picture burritos orders the plain one again; go on to the full set.
    if (m.food1 == 3 && tables::wholePictureBurritos(kitchen)) m.food1 = 4;
    // A tutorial on the first two levels of restaurants 2 to 7: day two teaches the taco line,
    // and from restaurant 4 on the tutorial dish needs the salad station.
    if (kitchen >= 2 && kitchen <= 7 && position <= 2) {
        if (position == 2) {
            // Position 2 is still on the ladder's first step in these bands (at most 1/24 =
            // 0.042), with food2 0 and numFood 4, so both have to be lifted here.
            m.food2 = std::max(m.food2, 1);
            m.numFood = std::max(m.numFood, 8);  // patterns 6 to 8 order the taco (the second restaurant's
                                                 // tutorial asks for it itself)
        }
        if (kitchen >= 4) m.food1 = std::max(m.food1, 3);
    }
    // Has to follow the tutorial lines, since it judges food1 after they have raised it.
    if (m.food2 > 1 && m.food1 < k.minFood1ForFood2Above1) m.food2 = 1;
    const int secondDish = tables::firstSecondDishPattern(k.patterns);
    const int side = tables::firstSidePattern(k.patterns);
    // numFood is the highest pattern number in play, so stopping one short of the first pattern
    // with a missing dish leaves that dish out of the orders.
    if (m.food2 < 1) m.numFood = std::min(m.numFood, secondDish - 1);
    if (m.food3 != 1) m.numFood = std::min(m.numFood, side - 1);
    // The floor of 2 wins over the caps above. std::clamp needs maxPattern to be at least 2.
    m.numFood = std::clamp(m.numFood, 2, k.maxPattern);
    return m;
}

// Station ids count from 1 and are the position in the design table plus one, so reordering a
// table renumbers its stations. An id outside the table gives null, which the price lookup in
// paceLevel turns into 0.
const StationDesign* stationDesign(int kitchen, int stationId) {
    const bool first = kitchen == 1;
    const std::size_t count = first ? kFirstRestaurantStations.size() : kLaterStations.size();
    if (stationId < 1 || static_cast<std::size_t>(stationId) > count) return nullptr;
    return first ? &kFirstRestaurantStations[static_cast<std::size_t>(stationId - 1)]
                 : &kLaterStations[static_cast<std::size_t>(stationId - 1)];
}

// The Index of a station at a rank: seconds for pans and cook machines, a count for plates and figures,
// coins for ingredients (growing with the restaurant's place in the game).
int stationIndex(int kitchen, const StationDesign& s, int rank) {
    const int restaurantPlace = kitchen <= 40 ? kitchen : 12;
    // Coins grow by one thirteenth of the base per restaurant after the second: scale 1 in
    // restaurant 2, 2 in restaurant 15. Kitchens above 40 count as restaurant 12, about 1.77.
    const double coinScale = kitchen == 1 ? 1.0 : 1.0 + (restaurantPlace - 2) / 13.0;
    switch (s.kind) {
        case StationKind::Pan:
            // Ranks shorten the time: 7 seconds become 7, 6, 5. The floor of 2 keeps a larger step
            // in the design from reaching zero.
            return std::max(2, panSeconds(kitchen) - s.step * (rank - 1));
        case StationKind::CookMachine:
            return std::max(2, machineSeconds(kitchen) - s.step * (rank - 1));
        case StationKind::Plates:
        case StationKind::Figure:
            return s.base + s.step * (rank - 1);
        case StationKind::Ingredient:
            break;
    }
    // Base and step are rounded apart, and the step is at least 1, so every rank pays more than
    // the last. In restaurant 40 (scale 3.92) a base of 5 and a step of 1 give 20, 24, 28.
    return iround(s.base * coinScale) + std::max(1, iround(s.step * coinScale)) * (rank - 1);
}

// One level's figures, which writeRows spreads over three tables.
struct Row {
    int level, finish;
    Menu menu;
    int timeLevel, customers, star1, star2, star3, patience, gapMin, gapMax;
    int cookMeat, cookHotdog;
};

// Pacing of one level from its place in the restaurant (t) and the restaurant's place in the game (g).
// mode: the event map or endless run the level belongs to, if any.
Row paceLevel(int level, int finish, Menu menu, double t, double g, int kitchen, bool firstRestaurant,
              const ModeDesign* mode = nullptr) {
    const double thiefShare = mode ? mode->thiefShare : 0.0;
    Row row{};
    row.level = level;
    row.finish = finish;
    row.menu = menu;
    // Place in the restaurant counts 0.6 and place in the game 0.4. At d = 0 patience is 42 and
    // gaps run 6 to 10 seconds; at d = 1 patience is 30 and gaps run 3 to 5.
    const double d = kWithinRestaurantWeight * t + (1.0 - kWithinRestaurantWeight) * g;
    row.patience = firstRestaurant ? kPatienceEasy + 3 : iround(kPatienceEasy - kPatienceDrop * d);
    row.gapMin = std::max(2, iround(kGapMinEasy - kGapMinDrop * d));
    row.gapMax = row.gapMin + std::max(1, iround(kGapSpreadEasy - kGapSpreadDrop * d));
    const double gap = 0.5 * (row.gapMin + row.gapMax);

    int served;  // customers a practised player serves
    // Timed levels go from clock to customers. With 90 seconds and a mean gap of 8, 90/8 = 11.25
    // gives 11 + 4 = 15 customers, of whom round(10.125) = 10 count as served for the stars.
    if (timed(finish)) {
        row.timeLevel =
            firstRestaurant ? 60 + 3 * level : iround(kTimedSecondsFirst + kTimedSecondsSpread * t);
        row.customers = iround(row.timeLevel / gap) + 4;
        served = std::max(3, iround(row.timeLevel / gap * 0.9));
    } else {
        // Here the customers come first and the time follows: their mean arrival time plus 30
        // seconds. In the first restaurant the halving is whole-number, so levels 2 and 3 both get
        // 6.
        row.customers = firstRestaurant
                            ? 5 + level / 2
                            : iround(kCustomersFirst + kCustomersSpread * t + kCustomersGameSpread * g);
        row.timeLevel = iround(row.customers * gap) + 30;
        served = row.customers;
    }
    // Fewer patterns mean fewer items per customer.
    const double items = std::min(kItemsPerCustomer, 1.0 + 0.05 * menu.numFood);
    const StationPrice price = [kitchen](int id, int rank) {
        const StationDesign* s = stationDesign(kitchen, id);
        return s ? stationIndex(kitchen, *s, rank) : 0;
    };
    // Rank 3 is the top row of each station in upgradeTable. Without a value for the kitchen, the
    // third star falls back to the plain shares.
    const auto upgradedPaid = orderValue(kitchen, menu, 3, price);
    int* stars[3] = {&row.star1, &row.star2, &row.star3};
    const bool later = game::kitchenRecord(kitchen).later.present;
    for (int i = 0; i < 3; ++i) {
        const bool upgraded = i == 2 && upgradedPaid;
        double v;
        if (measuresLikes(finish)) {
            // Twelve served ask for 5, 7 and, when upgraded and not timed, all 12 hearts;
            // otherwise the third star takes its share too.
            v = std::ceil(served * (upgraded && !timed(finish) ? kEveryHeart : kLikeShare[i]));
            if (upgraded && !timed(finish) && thiefShare > 0.0) {
                // Every heart but the thieves': those expected and one spread more for the luck of the draw.
                const double thieves = served * thiefShare;
                // The spread is the standard deviation of a binomial draw. With 18 served and one
                // thief in 17, 1.06 expected plus 1.00 rounds up to 3, leaving 15 hearts.
                v -= std::ceil(thieves + std::sqrt(thieves * (1.0 - thiefShare)));
            }
        } else if (measuresDishes(finish)) {
            // Dish goals use the shares for all three stars: 10 served at 1.6 items give 7, 10 and
            // 13.
            v = std::ceil(served * items * kStarShare[i]);
        } else {
            // Runs from 8 coins an item in the first restaurant to 32 in restaurant 40; kitchens
            // above 40 get about 15.4.
            const double coinsPerItem = 8.0 * (1.0 + (kitchen <= 40 ? kitchen - 1 : 12) / 13.0);
            const double starShare = i == 0 && later ? kFirstStarCoinShareLaterKitchens : kStarShare[i];
            v = roundTo(served * items * coinsPerItem * starShare, 5);
            if (upgraded) {
                const double share = firstRestaurant ? kUpgradedShareFirstRestaurant
                                     : mode          ? mode->upgradedShare
                                     : later         ? kUpgradedShareLaterKitchens
                                                     : kUpgradedShare;
                // Served is at least 3 on both paths, so the root is never zero. Nine served at 50
                // coins and a share of 0.86 lose a tenth to luck: 348.3, rounded to 350.
                const double paid =
                    roundTo(served * *upgradedPaid * share * (1.0 - kOrderLuck / std::sqrt(served)), 5);
                v = later ? paid : std::max(v, paid);
            }
        }
        *stars[i] = std::max(1, static_cast<int>(v));
    }
    // The third star may be worked out another way than the first two and land lower, so each star
    // is lifted to the one before it, second first.
    row.star2 = std::max(row.star2, row.star1);
    row.star3 = std::max(row.star3, row.star2);
    row.cookMeat = panSeconds(kitchen);
    row.cookHotdog = panSeconds(kitchen);
    return row;
}

void writeRows(Files& out, const std::string& suffix, const std::vector<Row>& rows) {
    std::ostringstream gp, ti, fd;
    gp << "Levels,TIME_LEVEL,NUM_CUS,STAR_1,STAR_2,STAR_3,TIME_CUS_WAITING,TIME_COOK_MEAT,TIME_COOK_HOTDOG,"
          "TIME_COOK_SODA,TIME_COOK_FRIER,TIME_COOK_CUPCAKE,NUM_FOOD,isFinish\n";
    ti << "Levels,THE_LEVEL,MIN_TIME,MAX_TIME\n";
    fd << "Levels,Burger,Hotdog,Potato\n";
    for (const Row& r : rows) {
        // Values must keep the header's column order; the fixed 3, 4, 3 fill the soda, frier and
        // cupcake columns.
        gp << r.level << ',' << r.timeLevel << ',' << r.customers << ',' << r.star1 << ',' << r.star2 << ','
           << r.star3 << ',' << r.patience << ',' << r.cookMeat << ',' << r.cookHotdog << ",3,4,3,"
           << r.menu.numFood << ',' << r.finish << '\n';
        ti << r.level << ',' << r.level << ',' << r.gapMin << ',' << r.gapMax << '\n';
        fd << r.level << ',' << r.menu.food1 << ',' << r.menu.food2 << ',' << r.menu.food3 << '\n';
    }
    out["gameplay" + suffix + ".csv"] = gp.str();
    out["time_init_cus" + suffix + ".csv"] = ti.str();
    out["food" + suffix + ".csv"] = fd.str();
}

void mainLevels(Files& out) {
    std::vector<Row> rows;
    for (int r = 1; r <= 40; ++r) {
        const Band band = restaurantBand(r);
        const double g = (r - 1) / 39.0;
        for (int p = 1; p <= band.count; ++p) {
            const int level = band.first + p - 1;
            // Needs bands of at least two levels.
            const double t = double(p - 1) / double(band.count - 1);
            if (r == 1) {
                // The hand-written table is read by position, so it must hold as many rows as the
                // first band has levels. These menus skip ladderMenu and its limits.
                const FirstRestaurantLevel& f = kFirstRestaurant[p - 1];
                rows.push_back(
                    paceLevel(level, f.finish, {f.food1, f.food2, f.food3, f.numFood}, t, 0.0, 1, true));
                continue;
            }
            // Adding r shifts the cycle, so neighbouring restaurants open differently: restaurant
            // 2 starts on type 3, restaurant 3 on type 2.
            const int finish = kFinishCycle[(p - 1 + r) % kFinishCycle.size()];
            rows.push_back(paceLevel(level, finish, ladderMenu(r, p, band.count), t, g, r, false));
        }
    }
    writeRows(out, "", rows);
}

// Levels must be at least 2, as modeLevels divides by levels - 1. A thief share above 0 also
// switches the finish types and lowers the heart goal.
constexpr ModeDesign kModes[] = {
    {"_christmas", game::kKitchenChristmas, 30, 0.25, kUpgradedShareEvents},
    {"_easter", game::kKitchenEaster, 30, 0.30, kUpgradedShareEvents},
    {"_halloween", game::kKitchenHalloween, 30, 0.35, kUpgradedShareEvents},
    {"_thanksgiving", game::kKitchenThanksgiving, 30, 0.40, kUpgradedShareEvents},
    {"_spring", game::kKitchenSpring, 30, 0.45, kUpgradedShareEvents},
    {"_infinity", game::kKitchenInfinity, 12, 0.50, kUpgradedShareLaterKitchens, 1.0 / 17.0},
};

// A thief left to walk off leaves angry, so where thieves come no level is lost to an angry customer: the
// type that measures and ends the same way without that condition.
int withoutAngryFail(int finish) {
    const game::FinishRule rule = game::finishRule(finish);
    if (rule.fail != game::FailCondition::Angry) return finish;
    // The lowest matching type wins; with no match the finish stays as it was.
    for (int type = 1; type <= 15; ++type) {
        const game::FinishRule other = game::finishRule(type);
        if (other.measure == rule.measure && other.timeLimited == rule.timeLimited &&
            other.needsAllSpawned == rule.needsAllSpawned && other.fail == game::FailCondition::None)
            return type;
    }
    return finish;
}

void modeLevels(Files& out) {
    for (const ModeDesign& m : kModes) {
        std::vector<Row> rows;
        for (int p = 1; p <= m.levels; ++p) {
            const double t = double(p - 1) / double(m.levels - 1);
            const int cycled = kFinishCycle[(p - 1) % kFinishCycle.size()];
            const int finish = m.thiefShare > 0.0 ? withoutAngryFail(cycled) : cycled;
            // Event and endless levels are numbered from 1 in files of their own, apart from the
            // main game's numbering.
            rows.push_back(paceLevel(p, finish, ladderMenu(m.kitchen, p, m.levels), t, m.gamePlace, m.kitchen,
                                     false, &m));
        }
        writeRows(out, std::string(m.name), rows);
    }
}

// One upgrade table: three rows per station in station-id order.
std::string upgradeTable(int kitchen, Band band, bool burritoBuns) {
    std::ostringstream os;
    os << "IdProduct,Rank,Index,Price,levelUnlock,NameItem,PriceGem\n";
    const bool first = kitchen == 1;
    const int stations = first ? 16 : (burritoBuns ? 17 : 16);
    const int restaurantPlace = kitchen <= 40 ? kitchen : 12;
    const double priceScale = kPriceBase * (1.0 + kPriceGrowthPerRestaurant * (restaurantPlace - 1));
    const int last = band.first + band.count - 1;
    for (int id = 1; id <= stations; ++id) {
        const StationDesign& s = first ? kFirstRestaurantStations[id - 1] : kLaterStations[id - 1];
        for (int rank = 1; rank <= 3; ++rank) {
            const int index = stationIndex(kitchen, s, rank);
            int price = 0, unlock = band.first, gems = 0;
            if (rank >= 2) {
                // Grill pans in the first restaurant: 150 * 1.5 = 225 rounds to 230 at rank 2, and
                // 562.5 to 560 at rank 3. Rank 1 stays free and open from the band's first level.
                price = roundTo(priceScale * s.priceWeight * (rank == 3 ? kTopLevelPriceFactor : 1.0), 10);
                const double share = rank == 2 ? kUnlockLevel2Share : kUnlockLevel3Share;
                // The remainder of the id staggers the stations over up to 5 or 7 levels, and last
                // keeps them inside the band. In restaurant 4, station 6 reaches rank 3 at 71 + 18
                // + 6 = 95.
                unlock = std::min(last, band.first + iround(share * band.count) + id % (rank == 2 ? 5 : 7));
                if (rank == 3 && s.kind != StationKind::Ingredient) gems = price / kCoinsPerGemShown + 1;
            }
            os << id << ',' << rank << ',' << index << ',' << price << ',' << unlock << ',' << s.nameKey
               << ',' << gems << '\n';
        }
    }
    return os.str();
}

void upgradeTables(Files& out) {
    for (int r = 1; r <= 40; ++r)
        out["upgrade_r" + std::to_string(r) + ".csv"] = upgradeTable(r, restaurantBand(r), r == 2);
    for (const ModeDesign& m : kModes)
        out["upgrade" + std::string(m.name) + ".csv"] =
            upgradeTable(m.kitchen, {1, m.levels}, m.kitchen == game::kKitchenChristmas);
}

// English names of every station key, for the localization table.
std::string stationTexts() {
    std::ostringstream os;
    for (const StationDesign& s : kFirstRestaurantStations) os << s.nameKey << ',' << s.english << '\n';
    for (const StationDesign& s : kLaterStations) os << s.nameKey << ',' << s.english << '\n';
    return os.str();
}

}  // namespace
}  // namespace datagen

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--texts") {
        std::cout << datagen::stationTexts();
        return 0;
    }
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: kitchora_datagen --out DIR | --texts\n";
        return 2;
    }
    // All tables are built in memory before the first one is written; their names do not overlap,
    // so the three calls do not depend on each other.
    datagen::Files files;
    datagen::mainLevels(files);
    datagen::modeLevels(files);
    datagen::upgradeTables(files);
    const std::filesystem::path dir = argv[2];
    std::error_code ec;
    // With an error code this does not throw; a folder that could not be made shows up when the
    // first file fails to open.
    std::filesystem::create_directories(dir, ec);
    for (const auto& [name, text] : files) {
        // Binary mode keeps line ends the same on every platform, which the promise of same bytes
        // needs.
        std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
        f << text;
        // Catches a failed open as well, since writing to an unopened stream sets its error state.
        // Tables written before it stay on disk.
        if (!f) {
            std::cerr << "cannot write " << (dir / name).string() << '\n';
            return 1;
        }
    }
    std::cout << files.size() << " tables written to " << dir.string() << '\n';
    return 0;
}
