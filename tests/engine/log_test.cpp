#include "engine/log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::log::Level;

// Counts how often a line holding it is formatted.
struct Formatted {
    int* times;
};
std::ostream& operator<<(std::ostream& out, const Formatted& f) {
    ++*f.times;
    return out << "value";
}

TEST(Log, LinesBelowTheSinksLowestLevelAreNeitherFormattedNorWritten) {
    std::vector<std::string> seen;
    engine::log::setSink([&](Level, std::string_view line) { seen.emplace_back(line); }, Level::Warn);
    int times = 0;
    engine::log::debug("d ", Formatted{&times});
    engine::log::info("i ", Formatted{&times});
    EXPECT_EQ(times, 0);
    EXPECT_TRUE(seen.empty());
    engine::log::warn("w ", Formatted{&times});
    engine::log::error("e ", Formatted{&times});
    EXPECT_EQ(times, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"w value", "e value"}));
    {
        // A capture takes every line, and gives the sink back with its level.
        engine::log::Capture capture;
        engine::log::debug("d ", Formatted{&times});
        EXPECT_TRUE(capture.contains("d value"));
    }
    EXPECT_FALSE(engine::log::wants(Level::Info));
    EXPECT_TRUE(engine::log::wants(Level::Warn));
    engine::log::setSink({});
    // The default sink drops debug lines unless asked to be verbose.
    EXPECT_TRUE(engine::log::wants(Level::Error));
}

}  // namespace
