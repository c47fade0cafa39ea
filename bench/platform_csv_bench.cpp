// Cost of reading one level-sized table: 1,550 rows of 30 integer columns into records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/csv.h"

namespace {

// clang-format off
#define KITCHORA_COLUMNS(X) \
    X(c00) X(c01) X(c02) X(c03) X(c04) X(c05) X(c06) X(c07) X(c08) X(c09) X(c10) X(c11) X(c12) X(c13) X(c14) \
    X(c15) X(c16) X(c17) X(c18) X(c19) X(c20) X(c21) X(c22) X(c23) X(c24) X(c25) X(c26) X(c27) X(c28) X(c29)
// clang-format on

struct Wide {
// Turns each name in the column list into an int member. The schema below expands the same list,
// so members and header names cannot drift apart.
#define KITCHORA_FIELD(name) int name = 0;
    KITCHORA_COLUMNS(KITCHORA_FIELD)
#undef KITCHORA_FIELD
};

// The # operator makes the header text from the member's name, so c07 becomes the pair "c07" and
// &Wide::c07.
const platform::CsvSchema<Wide> kWide{
#define KITCHORA_ENTRY(name) {#name, &Wide::name},
    KITCHORA_COLUMNS(KITCHORA_ENTRY)
#undef KITCHORA_ENTRY
};

// Builds a header and the given number of rows. The seed is fixed, so both benchmarks that call
// this parse the same text. The header names must match those in kWide.
std::string wideTable(int rows) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> value(0, 2000);
    std::string text;
    for (int c = 0; c < 30; ++c) {
        text += c ? ",c" : "c";
        // Pads to two digits to match the member names: column 7 gives c07, column 12 gives c12.
        if (c < 10) text += '0';
        text += std::to_string(c);
    }
    text += "\r\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 30; ++c) {
            if (c) text += ',';
            // A few quoted cells, as spreadsheets write them.
            if (c == 7)
                text += '"' + std::to_string(value(rng)) + '"';
            else
                text += std::to_string(value(rng));
        }
        text += "\r\n";
    }
    return text;
}

void BM_ParseLevelTable(benchmark::State& state) {
    // Built before the loop, so making the text is not timed.
    const std::string text = wideTable(1550);
    for (auto _ : state) {
        auto result = platform::parseCsv(text, kWide, "bench.csv");
        // Checks the row count as well as the status, so a parse that dropped rows cannot pass as
        // a fast one.
        if (!result.ok() || result.value().size() != 1550) state.SkipWithError("table rejected");
        benchmark::DoNotOptimize(result);
    }
    // Text size times passes, from which the library reports bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    // The count is for one pass, 1,550 x 30 = 46,500 cells; the flag makes the library multiply it
    // by the passes and divide by the time.
    state.counters["cells"] = benchmark::Counter(1550.0 * 30, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseLevelTable)->Unit(benchmark::kMicrosecond);

// Parses the same text as BM_ParseLevelTable but without a schema, so the two times can be set
// side by side.
void BM_ParseGenericTable(benchmark::State& state) {
    const std::string text = wideTable(1550);
    for (auto _ : state) {
        auto result = platform::parseCsvTable(text, "bench.csv");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ParseGenericTable)->Unit(benchmark::kMicrosecond);

// The game's own main gameplay table: 1,550 rows of 14 columns.
struct GamePlayRow {
    int Levels = 0, TIME_LEVEL = 0, NUM_CUS = 0, STAR_1 = 0, STAR_2 = 0, STAR_3 = 0, TIME_CUS_WAITING = 0,
        TIME_COOK_MEAT = 0, TIME_COOK_HOTDOG = 0, TIME_COOK_SODA = 0, TIME_COOK_FRIER = 0,
        TIME_COOK_CUPCAKE = 0, NUM_FOOD = 0, isFinish = 0;
};

// Ties each column header to its member. A renamed column in the file needs the same change in the
// text here, while the member may keep its name.
const platform::CsvSchema<GamePlayRow> kGamePlay{
    {"Levels", &GamePlayRow::Levels},
    {"TIME_LEVEL", &GamePlayRow::TIME_LEVEL},
    {"NUM_CUS", &GamePlayRow::NUM_CUS},
    {"STAR_1", &GamePlayRow::STAR_1},
    {"STAR_2", &GamePlayRow::STAR_2},
    {"STAR_3", &GamePlayRow::STAR_3},
    {"TIME_CUS_WAITING", &GamePlayRow::TIME_CUS_WAITING},
    {"TIME_COOK_MEAT", &GamePlayRow::TIME_COOK_MEAT},
    {"TIME_COOK_HOTDOG", &GamePlayRow::TIME_COOK_HOTDOG},
    {"TIME_COOK_SODA", &GamePlayRow::TIME_COOK_SODA},
    {"TIME_COOK_FRIER", &GamePlayRow::TIME_COOK_FRIER},
    {"TIME_COOK_CUPCAKE", &GamePlayRow::TIME_COOK_CUPCAKE},
    {"NUM_FOOD", &GamePlayRow::NUM_FOOD},
    {"isFinish", &GamePlayRow::isFinish},
};

void BM_ReadGameplayFile(benchmark::State& state) {
    // The macro is a string literal joined to the rest at compile time, so the folder is fixed
    // when the benchmark is built.
    const std::filesystem::path file = KITCHORA_DATA_DIR "/tables/gameplay.csv";
    for (auto _ : state) {
        // The file is read anew in each pass, so the time covers file access as well as parsing.
        auto result = platform::readCsvFile(file, kGamePlay);
        if (!result.ok()) {
            state.SkipWithError(result.describe().c_str());
            // SkipWithError only marks the run as failed; leaving the loop takes an explicit
            // break.
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ReadGameplayFile)->Unit(benchmark::kMicrosecond);

}  // namespace
