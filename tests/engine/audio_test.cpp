// Audio sources, the mixer and the recording backend.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world.h"

namespace {

// Gives each test a looping source on the object "Pan" and a pointer to the recording backend. The
// tests drive the source and then read the backend's events and active count, so they check what
// was asked of the backend as well as what the source says about itself.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.scenes().add(0, "Test", [](engine::Object&) {});
        world.loadSceneNow(0);
        rec = world.audio().recording();
        ASSERT_NE(rec, nullptr);
        obj = &world.create("Pan");
        src = &obj->add<engine::AudioSource>("Music/meat_burn", true);
    }
    engine::World world;
    engine::RecordingAudio* rec = nullptr;
    engine::Object* obj = nullptr;
    engine::AudioSource* src = nullptr;
};

TEST(AudioMixer, DecibelsBecomeGainsAndMinusEightyIsSilence) {
    // A gain is 10^(dB/20): -20 dB gives 10^-1 = 0.1, and about 6 dB up or down doubles or halves
    // it.
    const std::pair<float, float> cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f},
                                             {-80, 0}, {-200, 0},        {6.0206f, 2}};
    for (auto [db, gain] : cases) EXPECT_NEAR(engine::AudioMixer::dbToGain(db), gain, 1e-4f) << db;
    engine::AudioMixer m;
    float v = 1;
    // A parameter that was not set reports false, yet its group still plays at full gain.
    EXPECT_FALSE(m.getFloat("isSound", v));
    EXPECT_FLOAT_EQ(m.gain("isSound"), 1);
    m.setFloat("isSound", -300);
    ASSERT_TRUE(m.getFloat("isSound", v));
    // Values below the silent level are stored as that level, so -300 reads back as kSilentDb.
    EXPECT_FLOAT_EQ(v, engine::AudioMixer::kSilentDb);
    EXPECT_FLOAT_EQ(m.gain(""), 1);
}

TEST_F(AudioTest, PlayPauseUnpauseStopReachTheBackend) {
    src->setVolume(0.5f);
    src->play();
    EXPECT_TRUE(src->isPlaying());
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    EXPECT_EQ(src->describe(), "audio=Music/meat_burn paused");
    src->unpause();
    world.advance(5);  // a loop never runs out
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(rec->count("play", "Music/meat_burn"), 1);
    EXPECT_EQ(rec->count("pause"), 1);
    EXPECT_EQ(rec->count("resume"), 1);
    EXPECT_EQ(rec->count("stop"), 1);
    EXPECT_FLOAT_EQ(rec->events().front().volume, 0.5f);
    EXPECT_TRUE(rec->events().front().loop);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEverythingStopsWhenHiddenOrDestroyed) {
    rec->setClipLength("Sounds/tap", 0.2f);
    src->setVolume(0.8f);
    src->play();
    src->playOneShot("Sounds/tap", 0.5f);
    src->playOneShot("Sounds/tap", 0.5f);
    // One loop and two one-shots: a second one-shot of the same clip does not cut off the first.
    EXPECT_EQ(rec->activeCount(), 3);
    // A one-shot's own volume is scaled by the source's: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(rec->events().back().volume, 0.4f);
    world.advance(0.25);
    EXPECT_EQ(rec->activeCount(), 1);  // the one-shots ran out, the loop plays on

    src->playOneShot("Sounds/tap");
    // Hiding the object silences both the loop and the one-shot just started, with no stop call
    // from the test.
    obj->setActive(false);
    EXPECT_EQ(rec->activeCount(), 0);
    src->play();  // hidden: nothing starts
    EXPECT_EQ(rec->activeCount(), 0);

    obj->setActive(true);
    src->play();
    obj->destroy();
    // The frame lets the destroy take effect before the count is read.
    world.frames(1);
    EXPECT_EQ(rec->activeCount(), 0);
}

TEST_F(AudioTest, MixerChangesReachPlayingSourcesOfTheirGroup) {
    auto& other = world.create("Music").add<engine::AudioSource>("Music/map", true);
    // Only this source joins the group. The other one stays outside it as the control, so its
    // recorded volumes must all remain 1.
    src->mixerGroup = "isSound";
    src->play();
    other.play();
    world.audio().mixer().setFloat("isSound", -80);
    world.frames(1);
    // Muting a group sends a volume of 0 and does not stop the source, so the music can be heard
    // again once the group is turned up.
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(std::any_of(rec->events().begin(), rec->events().end(), [](const auto& e) {
        return e.what == "volume" && e.clip == "Music/meat_burn" && e.volume == 0;
    }));
    for (const auto& e : rec->events())
        if (e.clip == "Music/map") {
            EXPECT_FLOAT_EQ(e.volume, 1) << e.what;
        }
    // A one-shot started after the mute must pick up the group gain at its start: 1 * 0 = 0.
    src->playOneShot("Sounds/tap", 1);
    EXPECT_FLOAT_EQ(rec->events().back().volume, 0);
}

TEST_F(AudioTest, MissingClipsPlayNothingAndASwappedBackendStopsSources) {
    rec->setMissing("Music/none");
    src->clip = "Music/none";
    src->play();
    // A missing clip leaves the source stopped, and the backend records the failed attempt once.
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(rec->count("missing"), 1);

    src->clip = "Music/meat_burn";
    src->play();
    EXPECT_TRUE(src->isPlaying());
    world.audio().setBackend(std::make_unique<engine::RecordingAudio>());
    EXPECT_FALSE(src->isPlaying());
    // rec was taken from the earlier backend, so the new one is fetched from the world here.
    EXPECT_EQ(world.audio().recording()->activeCount(), 0);
}

}  // namespace
