// The sweep's rows, its verdict on the curve and its plot.
#include "autoplay/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "game/state/level_bands.h"

namespace {

using Play = autoplay::Run;  // gtest tests have a member named Run
using autoplay::Stations;

Play run(int level, Stations stations, int seed, bool won, int stars) {
    Play r;
    r.ref.level = level;
    r.stations = stations;
    r.seed = seed;
    r.outcome.ended = true;
    r.outcome.won = won;
    r.outcome.stars = stars;
    r.outcome.score = 40 * stars;
    r.outcome.coins = 40 * stars;
    r.outcome.seconds = 90.5;
    r.outcome.limit = 200;
    r.outcome.goal = {1, 40, 80, 120};
    return r;
}

// Four levels past restaurant 1 and one in it: won everywhere, three stars with full upgrades, and
// three stars with base stations on one level of the four.
std::vector<Play> fairCurve() {
    std::vector<Play> runs;
    for (const int level : {3, 20, 21, 22, 23})
        for (int seed = 1; seed <= 2; ++seed) {
            runs.push_back(run(level, Stations::Base, seed, true, level == 3 || level == 20 ? 3 : 2));
            runs.push_back(run(level, Stations::Full, seed, true, 3));
        }
    return runs;
}

TEST(Sweep, RowsReadBackAsWritten) {
    Play r = run(42, Stations::Full, 3, false, 0);
    r.status = Play::Status::Crashed;
    r.errors = 2;
    r.firstError = "no row, sorry\nat all";
    const auto back = autoplay::parseCsvLine(autoplay::csvLine(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(autoplay::csvLine(*back), autoplay::csvLine(r));
    EXPECT_EQ(back->firstError, "no row  sorry at all");
    EXPECT_EQ(back->stations, Stations::Full);
    EXPECT_EQ(back->status, Play::Status::Crashed);
    EXPECT_FALSE(autoplay::parseCsvLine("42,most,1"));
    EXPECT_FALSE(autoplay::parseCsvLine(autoplay::csvHeader()));
    // An event level keeps its mode, and a row of an unknown mode does not read.
    Play event = run(7, Stations::Base, 1, true, 2);
    event.ref.mode = game::Mode::Halloween;
    const auto again = autoplay::parseCsvLine(autoplay::csvLine(event));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ref.mode, game::Mode::Halloween);
    std::string line = autoplay::csvLine(event);
    EXPECT_FALSE(autoplay::parseCsvLine("carnival" + line.substr(line.find(','))));
}

// The later kitchens' levels, each mode's levels and the endless cycle are all swept, in order.
TEST(Sweep, EveryLevelOfEveryModePlays) {
    const auto levels = autoplay::playableLevels();
    std::map<game::Mode, int> count;
    for (const auto& l : levels) ++count[l.mode];
    EXPECT_EQ(count[game::Mode::Main], game::kLevelCount);
    for (const game::Mode m : {game::Mode::Christmas, game::Mode::Easter, game::Mode::Halloween,
                               game::Mode::Thanksgiving, game::Mode::Spring})
        EXPECT_EQ(count[m], 30) << autoplay::modeWord(m);
    EXPECT_GT(count[game::Mode::Infinity], 0);
    EXPECT_EQ(count[game::Mode::Infinity], autoplay::levelCount(game::Mode::Infinity));
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
    EXPECT_EQ(autoplay::kitchenOfLevel({game::Mode::Main, 191}), 7);
    EXPECT_EQ(autoplay::kitchenOfLevel({game::Mode::Spring, 4}), game::kKitchenSpring);
}

TEST(Sweep, AFairCurvePasses) {
    const auto v = autoplay::judge(fairCurve());
    EXPECT_TRUE(v.passed()) << (v.failures.empty() ? "" : v.failures.front());
    EXPECT_EQ(v.levelsPastFirst, 4);
    EXPECT_EQ(v.baseThreeStarsPastFirst, 1);
}

// The known list's sight lines: a failure they name passes (a level line, or its kitchen's line), one
// they do not name fails and says its line, and a line of a played level that no longer fails fails.
TEST(Sweep, KnownSightLinesAcceptExactlyWhatTheyName) {
    std::istringstream list(
        "# comment\n"
        "overlap Map/Play Map/Shop 12 px\n"
        "sight main 3 base: not won by sight\r\n"
        "sight restaurant 2: not won by sight\n"
        "sight main 900 full: not three stars by sight\n");
    const auto known = autoplay::readSightLines(list);
    ASSERT_EQ(known.size(), 3u);
    EXPECT_TRUE(known.count("sight main 3 base: not won by sight"));
    EXPECT_EQ(autoplay::sightLine({game::Mode::Main, 20}, Stations::Base),
              "sight main 20 base: not won by sight");
    EXPECT_EQ(autoplay::sightLine({game::Mode::Easter, 3}, Stations::Full),
              "sight easter 3 full: not three stars by sight");
    EXPECT_EQ(autoplay::sightKitchenLine({game::Mode::Main, 20}), "sight restaurant 2: not won by sight");
    EXPECT_EQ(autoplay::sightKitchenLine({game::Mode::Infinity, 4}), "sight endless: not won by sight");

    auto runs = fairCurve();
    for (Play& r : runs)
        if (r.ref.level == 3 && r.stations == Stations::Base) r.outcome.won = false;
    // Level 3 lost by its line, 21 short of stars by its kitchen's; 900 was not played.
    runs[9].outcome.stars = 2;
    auto v = autoplay::judge(runs, known);
    EXPECT_TRUE(v.passed()) << (v.failures.empty() ? "" : v.failures.front());
    EXPECT_EQ(v.known.size(), 2u);
    // Level 3 won again: its line no longer occurs.
    runs = fairCurve();
    runs[9].outcome.stars = 2;
    v = autoplay::judge(runs, known);
    ASSERT_EQ(v.failures.size(), 1u);
    EXPECT_NE(
        v.failures.front().find("lists \"sight main 3 base: not won by sight\", which no longer occurs"),
        std::string::npos)
        << v.failures.front();
    // A failure no line names fails and tells the line it would take.
    runs = fairCurve();
    runs[2].outcome.won = false;
    v = autoplay::judge(runs, {});
    ASSERT_EQ(v.failures.size(), 1u);
    EXPECT_EQ(v.unlisted, std::vector<std::string>{"sight main 3 base: not won by sight"});
    // A crash is never accepted.
    runs = fairCurve();
    for (Play& r : runs)
        if (r.ref.level == 3 && r.stations == Stations::Base) r.status = Play::Status::Crashed;
    EXPECT_FALSE(autoplay::judge(runs, known).passed());
}

TEST(Sweep, EachBreakOfTheCurveFails) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<Play>&);
        const char* says;
    };
    const Case cases[] = {
        {"lost with base", [](std::vector<Play>& r) { r[2].outcome.won = false; }, "lost with base stations"},
        {"two stars with full", [](std::vector<Play>& r) { r[3].outcome.stars = 2; },
         "took 2 stars with full upgrades"},
        {"crash", [](std::vector<Play>& r) { r[4].status = Play::Status::Crashed; }, "crashed"},
        {"hang", [](std::vector<Play>& r) { r[4].status = Play::Status::Hung; }, "hung"},
        {"error",
         [](std::vector<Play>& r) {
             r[5].errors = 1;
             r[5].firstError = "bad row";
         },
         "logged 1 errors: bad row"},
        {"no end", [](std::vector<Play>& r) { r[6].outcome.ended = false; }, "did not end within 200 s"},
        {"an event level lost",
         [](std::vector<Play>& r) {
             for (Play& x : r)
                 if (x.ref.level == 22) x.ref.mode = game::Mode::Easter;
             r[12].outcome.won = false;
         },
         "level easter 22 (base, seed 1) was lost"},
        {"three stars with base on half",
         [](std::vector<Play>& r) {
             for (Play& x : r)
                 if (x.ref.level == 21) x.outcome.stars = 3;
         },
         "three stars with base stations on 2 of 4 levels"},
    };
    for (const Case& c : cases) {
        auto runs = fairCurve();
        c.spoil(runs);
        const auto v = autoplay::judge(runs);
        ASSERT_EQ(v.failures.size(), 1u) << c.what;
        EXPECT_NE(v.failures.front().find(c.says), std::string::npos) << c.what << ": " << v.failures.front();
    }
}

// Reads back the image data of a PNG made of one fixed-Huffman deflate block, as the writer makes them.
std::string inflateFixed(const std::string& z) {
    std::size_t bit = 16;  // past the zlib header
    const auto get = [&](int count) {
        int v = 0;
        for (int i = 0; i < count; ++i, ++bit)
            v |= ((static_cast<unsigned char>(z.at(bit / 8)) >> (bit % 8)) & 1) << i;
        return v;
    };
    const auto code = [&](int count) {
        int v = 0;
        for (int i = 0; i < count; ++i, ++bit)
            v = (v << 1) | ((static_cast<unsigned char>(z.at(bit / 8)) >> (bit % 8)) & 1);
        return v;
    };
    EXPECT_EQ(get(3), 3) << "one last block of fixed codes";
    static constexpr int kLength[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kDistance[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    std::string out;
    for (;;) {
        int s = code(7);
        if (s <= 0x17) {
            s += 256;
        } else {
            s = (s << 1) | code(1);
            if (s >= 0x30 && s <= 0xBF) {
                s -= 0x30;
            } else if (s >= 0xC0 && s <= 0xC7) {
                s = s - 0xC0 + 280;
            } else {
                s = ((s << 1) | code(1)) - 0x190 + 144;
            }
        }
        if (s < 256) {
            out.push_back(static_cast<char>(s));
            continue;
        }
        if (s == 256) return out;
        const int l = s - 257;
        const int length = kLength[l] + get(l >= 8 && l < 28 ? (l - 4) / 4 : 0);
        const int d = code(5);
        const int distance = kDistance[d] + get(d >= 4 ? (d - 2) / 2 : 0);
        for (int i = 0; i < length; ++i)
            out.push_back(out.at(out.size() - static_cast<std::size_t>(distance)));
    }
}

TEST(Sweep, ThePlotIsAWholePngOfEveryRestaurantAtAPagesWidth) {
    const auto runs = fairCurve();
    const autoplay::Picture plot = autoplay::starsPlot(runs);
    // A group of bars for each restaurant and mode, whatever the levels played: it reads on a page.
    EXPECT_GT(plot.width, 46 * 20);
    EXPECT_LE(plot.width, 1280);
    // The bars of a colour crossing a row of the picture.
    const auto bars = [&](int y, std::uint32_t colour) {
        int n = 0;
        bool in = false;
        for (int x = 0; x < plot.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(plot.width) +
                                    static_cast<std::size_t>(x)) *
                                   3;
            const bool hit = (static_cast<std::uint32_t>(plot.rgb[at]) << 16 |
                              static_cast<std::uint32_t>(plot.rgb[at + 1]) << 8 | plot.rgb[at + 2]) == colour;
            n += hit && !in;
            in = hit;
        }
        return n;
    };
    // Restaurants 1 and 2 took three stars with full upgrades; with base stations restaurant 1 did, and
    // restaurant 2 a mean of 2.25. Above 2.5 stars stand two orange bars and one blue; low down two each.
    constexpr std::uint32_t kBase = 0x3366CC, kFull = 0xEE8822;
    // The axis under the bars: the lowest row drawn in the axis colour across most of the picture.
    int floor = plot.height - 1;
    const auto axisRow = [&](int y) {
        int n = 0;
        for (int x = 0; x < plot.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(plot.width) +
                                    static_cast<std::size_t>(x)) *
                                   3;
            n += plot.rgb[at] == 0x44 && plot.rgb[at + 1] == 0x44 && plot.rgb[at + 2] == 0x44;
        }
        return 2 * n > plot.width;
    };
    while (floor > 0 && !axisRow(floor)) --floor;
    ASSERT_GT(floor, 0);
    const int high = floor - (floor - 14) * 5 / 6, low = floor - 10;
    EXPECT_EQ(bars(high, kFull), 2);
    EXPECT_EQ(bars(high, kBase), 1);
    EXPECT_EQ(bars(low, kFull), 2);
    EXPECT_EQ(bars(low, kBase), 2);
    const std::string png = autoplay::encodePng(plot);
    ASSERT_GT(png.size(), 45u);
    EXPECT_EQ(png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
    const auto be32 = [&](std::size_t at) {
        return static_cast<std::size_t>(
            (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
            (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]));
    };
    EXPECT_EQ(png.compare(12, 4, "IHDR"), 0);
    EXPECT_EQ(static_cast<int>(be32(16)), plot.width);
    EXPECT_EQ(static_cast<int>(be32(20)), plot.height);
    ASSERT_EQ(png.compare(37, 4, "IDAT"), 0);
    const std::size_t length = be32(33);
    EXPECT_EQ(png.compare(45 + length, 8, std::string("\0\0\0\0IEND", 8)), 0);
    // The rows come back, each after its filter byte (none), and repeats made the data small.
    const std::string raw = inflateFixed(png.substr(41, length));
    const std::size_t row = static_cast<std::size_t>(plot.width) * 3;
    ASSERT_EQ(raw.size(), (row + 1) * static_cast<std::size_t>(plot.height));
    for (int y = 0; y < plot.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * (row + 1);
        ASSERT_EQ(raw[at], '\0');
        ASSERT_EQ(raw.compare(at + 1, row, reinterpret_cast<const char*>(plot.rgb.data()) + y * row, row), 0)
            << y;
    }
    EXPECT_LT(length * 20, raw.size());
}

}  // namespace
