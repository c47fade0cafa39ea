// The SDL2_mixer backend on SDL's silent audio driver: clips by resource name, missing ones, voices.
#include "frontend/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.h"
#include "frontend/paths.h"

namespace {

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!frontend::SdlAudio::open()) GTEST_SKIP() << "no audio driver";
        opened = true;
    }
    void TearDown() override {
        if (opened) frontend::SdlAudio::close();
    }
    bool opened = false;
};

TEST_F(SdlAudioTest, ClipsPlayByResourceNameAndMissingOnesPlayNothingLoggedOnce) {
    engine::log::Capture capture;
    frontend::SdlAudio audio(frontend::dataDir() / "sounds");
    const auto loop = audio.play("Music/meat_burn", 0.5f, true);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(audio.active(loop));
    const auto shot = audio.play("Sounds/tap", 1, false);
    EXPECT_NE(shot, loop);
    audio.pause(loop);
    EXPECT_TRUE(audio.active(loop));  // paused still counts
    audio.stop(loop);
    EXPECT_FALSE(audio.active(loop));

    EXPECT_EQ(audio.play("Music/none", 1, false), 0u);
    EXPECT_EQ(audio.play("Music/none", 1, false), 0u);
    EXPECT_EQ(capture.count("no sound clip Music/none"), 1);
    // Names come from data; none of them reaches outside the sounds folder.
    EXPECT_EQ(audio.play("../sounds/Sounds/tap", 1, false), 0u);
    EXPECT_EQ(audio.play("/etc/passwd", 1, false), 0u);
    audio.stop(12345);  // unknown voices are ignored
}

}  // namespace
