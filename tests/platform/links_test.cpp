// Links: only web and mail links are opened, and the desktop opener passes the link as one argument
// without a shell.
#include "platform/links.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "platform/temp_folder.h"

namespace {

TEST(Links, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case c :
         {Case{"https://example.org/app?id=1", true}, Case{"HTTP://example.org", true},
          Case{"mailto:help@example.org?subject=Kitchora%20GP", true}, Case{"https://", false},
          Case{"mailto:", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"-e https://example.org", false}, Case{"https://example.org/a b", false},
          Case{"https://example.org/\nx", false}, Case{"", false}}) {
        EXPECT_EQ(platform::isOpenableLink(c.url), c.opens) << c.url;
        platform::RecordingLinks links;
        engine::log::Capture log;
        EXPECT_EQ(links.open(c.url), c.opens) << c.url;
        EXPECT_EQ(links.opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.count(engine::log::Level::Warn), c.opens ? 0 : 1) << c.url;
    }
}

// A stand-in xdg-open on PATH writes its arguments to a file; shell syntax in the link stays text.
class DesktopLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = getenv("PATH");
        oldPath = old ? old : "";
        setenv("PATH", folder.path().c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    void writeOpener() {
        const auto script = folder.path() / "xdg-open";
        // Builtins only: PATH holds nothing but this folder.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \""
                              << (folder.path() / "args").string() << "\"\n";
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    }
    std::string waitForArgs() {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(folder.path() / "args");
            std::stringstream s;
            if (in) s << in.rdbuf();
            // Whole once it ends with the separator after the last argument.
            if (const std::string text = s.str(); !text.empty() && text.back() == '|') return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(no run)";
    }

    TempFolder folder;
    std::string oldPath;
};

TEST_F(DesktopLinks, LinkIsOneArgumentAndNoShellRunsIt) {
    writeOpener();
    const std::string url =
        "https://example.org/?q=$(touch${IFS}" + (folder.path() / "pwned").string() + ");touch`echo`'\"";
    auto opener = platform::makeDesktopLinkOpener();
    ASSERT_TRUE(opener->open(url));
    EXPECT_EQ(waitForArgs(), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
}

TEST_F(DesktopLinks, MissingOpenerIsLoggedNotFatal) {
    engine::log::Capture log;
    auto opener = platform::makeDesktopLinkOpener();
    EXPECT_FALSE(opener->open("https://example.org"));
    EXPECT_TRUE(log.contains("xdg-open"));
}

}  // namespace
