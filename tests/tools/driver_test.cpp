// The headless driver answers every command, errors included, and goes on.
#include <gtest/gtest.h>

#include <sstream>

#include "headless/driver.h"

TEST(Driver, AnswersEachCommandAndSurvivesBadOnes) {
    tools::Driver driver;
    driver.app().boot();
    std::istringstream in(
        "# comment lines get no answer\n"
        "\n"
        "frobnicate\n"
        "tap NoSuchThing\n"
        "wait abc\n"
        "set Coins int 12\n"
        "get Coins\n"
        "get Missing\n"
        "expect get Coins 13\n"
        "seed 4\n"
        "quit\n"
        "get Coins\n");
    std::ostringstream out;
    driver.runAll(in, out);
    EXPECT_EQ(out.str(),
              "error: unknown command frobnicate\n"
              "error: no shown object NoSuchThing\n"
              "error: wait needs seconds\n"
              "ok set Coins\n"
              "ok int 12\n"
              "ok missing Missing\n"
              "error: expected Coins 13, is 12\n"
              "ok seed 4\n"
              "ok bye\n");
}

TEST(Driver, WaitRunsGameTimeAtTheFixedStep) {
    tools::Driver driver;
    driver.app().boot();
    std::ostringstream out;
    driver.run("wait 2", out);
    EXPECT_EQ(driver.app().world().time().frameCount, 120u);
    EXPECT_NEAR(driver.app().world().time().time, 2.0, 1e-4);
}
