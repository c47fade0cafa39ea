// The sweep's rows, its verdict on the curve and its plot.
#include "autoplay/sweep.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Play = autoplay::Run;  // gtest tests have a member named Run
using autoplay::Stations;

Play run(int level, Stations stations, int seed, bool won, int stars) {
    Play r;
    r.level = level;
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
}

TEST(Sweep, AFairCurvePasses) {
    const auto v = autoplay::judge(fairCurve());
    EXPECT_TRUE(v.passed()) << (v.failures.empty() ? "" : v.failures.front());
    EXPECT_EQ(v.levelsPastFirst, 4);
    EXPECT_EQ(v.baseThreeStarsPastFirst, 1);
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
        {"three stars with base on half",
         [](std::vector<Play>& r) {
             for (Play& x : r)
                 if (x.level == 21) x.outcome.stars = 3;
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

TEST(Sweep, ThePlotIsAWholePngOfEveryLevel) {
    const auto runs = fairCurve();
    const autoplay::Picture plot = autoplay::starsPlot(runs);
    const std::string png = autoplay::encodePng(plot);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
    const auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(png.compare(12, 4, "IHDR"), 0);
    EXPECT_EQ(static_cast<int>(be32(16)), plot.width);
    EXPECT_EQ(static_cast<int>(be32(20)), plot.height);
    EXPECT_GT(plot.width, 23 * 7) << "a column for each level up to the last";
    EXPECT_EQ(png.compare(png.size() - 8, 4, "IEND"), 0);
    // Stored blocks: the image data is the rows (a filter byte each) plus a few bytes per block.
    const std::size_t raw = static_cast<std::size_t>(plot.height) * (plot.width * 3 + 1);
    EXPECT_EQ(be32(33), 2 + raw + 5 * ((raw + 65534) / 65535) + 4);
}

}  // namespace
