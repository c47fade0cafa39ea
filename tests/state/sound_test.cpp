// The sound service: one instance across scenes, shared and one-shot effects, delayed effects on game
// time, one loop per object, the music switch and the volume sliders.
#include "game/state/sound.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

namespace {

using game::BackgroudMusic;
using game::SettingSoundMusic;
using game::SoundManager;
namespace keys = game::keys;

// Builds small scenes with a sound object and background music, calls the sound service and reads
// the outcome from the event log of the recording audio backend. Scene 1 carries both sound and
// music, scene 2 only a second sound object, which is enough to provoke a duplicate. Saved volumes
// and the music switch must be in the store before a scene loads, because they are picked up from
// there. The log also holds the music started by the load, so tests filter by clip name or clear
// it before counting.
engine::Object& addSoundObject(engine::Object& parent) {
    auto& o = parent.createChild("Sound");
    o.add<engine::AudioSource>();
    o.add<SoundManager>();
    return o;
}

class SoundTest : public state_test::StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        // Statics outlive the world of a single test, so they are cleared before any scene is
        // built. A service left from an earlier test would otherwise be taken for the current one.
        game::resetSoundStatics();
        world.scenes().add(1, "withSound", [](engine::Object& root) {
            addSoundObject(root);
            auto& music = root.createChild("Music");
            music.add<engine::AudioSource>("Music/theme", true);
            auto& bg = music.add<BackgroudMusic>();
            auto& extra = root.createChild("Extra").add<engine::AudioSource>("Music/extra", true);
            // Sources in this list follow the effects volume, not the music volume, although this
            // clip has a music path. The slider test relies on it.
            bg.audios.emplace_back(extra);
        });
        world.scenes().add(2, "alsoWithSound", [](engine::Object& root) { addSoundObject(root); });
    }
    void TearDown() override {
        // Runs while the world member still exists and before the base class unbinds the store.
        game::resetSoundStatics();
        StateTest::TearDown();
    }

    engine::RecordingAudio& audio() { return *world.audio().recording(); }
    SoundManager& sound() { return SoundManager::instance(world); }

    engine::World world;
};

TEST_F(SoundTest, OneServiceSurvivesSceneLoadsAndDuplicatesGo) {
    world.loadSceneNow(1);
    world.frames(1);
    // This overload only reports the present service and may give null. The one that takes a
    // world, used by sound(), creates a service when there is none.
    SoundManager* first = SoundManager::instance();
    ASSERT_NE(first, nullptr);
    // Scene 2 brings its own SoundManager. The frames that follow give the newcomer time to be
    // removed, while the first survives under the persistent root.
    world.loadSceneNow(2);
    world.frames(2);
    EXPECT_EQ(SoundManager::instance(), first);
    EXPECT_EQ(world.findObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_TRUE(first->object().isDescendantOf(world.persistentRoot()));
    first->SoundButtonClick();
    EXPECT_EQ(audio().count("play", "Sounds/sound_button_click"), 1);
}

TEST_F(SoundTest, InstanceIsMadeWhenNoSceneCarriesOne) {
    world.scenes().add(3, "bare", [](engine::Object&) {});
    world.loadSceneNow(3);
    SoundManager& made = sound();
    EXPECT_EQ(&made, SoundManager::instance());
    // Loading the scene again would destroy an object that belonged to it, so the same address
    // afterwards shows that the service was not made inside the scene.
    world.loadSceneNow(3);
    EXPECT_EQ(SoundManager::instance(), &made);
}

TEST_F(SoundTest, FreshInstallPlaysAtHalfVolumeWithMusicOn) {
    world.loadSceneNow(1);
    EXPECT_FLOAT_EQ(SettingSoundMusic::volumeSound, 0.5f);
    EXPECT_FLOAT_EQ(SettingSoundMusic::volumeMusic, 0.5f);
    EXPECT_TRUE(BackgroudMusic::isEnableSound);
    ASSERT_EQ(audio().count("play", "Music/theme"), 1);
    sound().Sound_Meat();
    sound().Sound_ServedFood();
    // The loop covers the theme as well as the two effects, so both default volumes are checked on
    // what was really played.
    for (const auto& e : audio().events())
        if (e.what == "play") {
            EXPECT_FLOAT_EQ(e.volume, 0.5f) << e.clip;
        }
}

TEST_F(SoundTest, SharedEffectsReplaceEachOtherOneShotsDoNot) {
    world.loadSceneNow(1);
    sound().Sound_Cheese();
    sound().Sound_Salad();
    EXPECT_EQ(audio().count("stop", "Sounds/sound_cheese"), 1);
    sound().Sound_Combo(1);
    sound().Sound_Lose();
    // This counts the stops of every clip. It is still 1, so neither the combo nor the two clips
    // of Sound_Lose cut off the salad sound.
    EXPECT_EQ(audio().count("stop"), 1);
    EXPECT_EQ(audio().count("play", "Sounds/soundCombo1"), 1);
    EXPECT_EQ(audio().count("play", "Sounds/soundLost"), 1);
    EXPECT_EQ(audio().count("play", "Sounds/soundCrowdLost"), 1);
    audio().clear();
    // Combo sounds exist for 1 to 3. A number on either side of that plays nothing, and the log
    // was cleared so that it can be checked as empty.
    sound().Sound_Combo(4);
    sound().Sound_Combo(0);
    EXPECT_TRUE(audio().events().empty());
}

TEST_F(SoundTest, OneShotVolumeIsTheEffectsVolumeTimesTheFactorCapped) {
    store->setFloat(keys::kSoundVolume, 0.3f);
    world.loadSceneNow(1);
    sound().Sound_Combo(2);
    sound().Sound_Timer();
    store->setFloat(keys::kSoundVolume, 0.8f);
    // The scene is already loaded at this point, so the static is changed together with the key.
    SettingSoundMusic::volumeSound = 0.8f;
    sound().Sound_Combo(3);
    std::vector<float> volumes;
    for (const auto& e : audio().events())
        if (e.what == "play" && e.clip.starts_with("Sounds/")) volumes.push_back(e.volume);
    ASSERT_EQ(volumes.size(), 3u);
    // The second combo doubles 0.3 to 0.6, the timer plays at the plain 0.3, and the third combo
    // at 0.8 ends at the cap of 1.0.
    EXPECT_FLOAT_EQ(volumes[0], 0.6f);
    EXPECT_FLOAT_EQ(volumes[1], 0.3f);
    EXPECT_FLOAT_EQ(volumes[2], 1.0f);
}

TEST_F(SoundTest, DelayedEffectsWaitOnGameTime) {
    world.loadSceneNow(1);
    sound().SoundRecycleBin();
    world.advance(0.7);
    EXPECT_EQ(audio().count("play", "Sounds/sound_RecycleBin"), 0);
    // Two seconds pass with game time stopped and must not count. Only 0.7 + 0.2 = 0.9 seconds of
    // game time have gone by when the sound is expected, while a wait on real time would have
    // played it during the pause.
    world.time().timeScale = 0;
    world.advance(2.0);
    EXPECT_EQ(audio().count("play", "Sounds/sound_RecycleBin"), 0);
    world.time().timeScale = 1;
    world.advance(0.2);
    EXPECT_EQ(audio().count("play", "Sounds/sound_RecycleBin"), 1);

    sound().Sound_BuyIAP();
    world.advance(0.1);
    EXPECT_EQ(audio().count("play", "Sounds/sound_iap"), 0);
    // The purchase sound is still waiting at 0.1 seconds and has played by 0.25.
    world.advance(0.15);
    EXPECT_EQ(audio().count("play", "Sounds/sound_iap"), 1);
}

TEST_F(SoundTest, BurnLoopsNeverPileUpAndEndWhenHidden) {
    world.loadSceneNow(1);
    world.pool().registerTemplate("smoke", [](engine::Object&) {});
    engine::Object* smoke = world.pool().spawn("smoke", nullptr);
    ASSERT_NE(smoke, nullptr);
    SoundManager::PlayLoopSound(*smoke, "Music/hotdog_burn");
    // Asking for the clip that is already looping is ignored, so the play count stays at 1. A
    // different clip stops the old loop first.
    SoundManager::PlayLoopSound(*smoke, "Music/hotdog_burn");
    EXPECT_EQ(audio().count("play", "Music/hotdog_burn"), 1);
    SoundManager::PlayLoopSound(*smoke, "Music/meat_burn");
    EXPECT_EQ(audio().count("stop", "Music/hotdog_burn"), 1);
    // Returning the object to the pool hides it, and that must end the loop, since nobody calls a
    // stop here.
    world.pool().despawn(*smoke);
    EXPECT_EQ(audio().count("stop", "Music/meat_burn"), 1);

    engine::Object* again = world.pool().spawn("smoke", nullptr);
    // The pool hands out the same object again, together with whatever components were left on it.
    // A loop component that stayed behind would show up in the count below.
    ASSERT_EQ(again, smoke);
    SoundManager::PlayLoopSound(*again, "Music/meat_burn");
    world.frames(3);
    int loops = 0;
    for (const auto& c : again->components()) loops += dynamic_cast<game::LoopSound*>(c.get()) != nullptr;
    EXPECT_EQ(loops, 1);
    auto* recording = world.audio().recording();
    // The clip was started twice and stopped once by the despawn, which leaves exactly one loop
    // running.
    EXPECT_EQ(recording->count("play", "Music/meat_burn") - recording->count("stop", "Music/meat_burn"), 1);
}

TEST_F(SoundTest, PlaySoundReusesAFinishedSource) {
    world.loadSceneNow(1);
    auto& overlay = world.create("Loading");
    SoundManager::PlaySound(overlay, "Music/loading_screen");
    world.advance(1.5);  // recorded clips last 1 s
    SoundManager::PlaySound(overlay, "Music/loading_screen");
    SoundManager::PlaySound(overlay, "Music/loading_screen");  // the first is still playing: a second source
    int sources = 0;
    for (const auto& c : overlay.components())
        sources += dynamic_cast<game::OneShotSound*>(c.get()) != nullptr;
    EXPECT_EQ(sources, 2);
    // Three calls give three plays from two components: the second call found the first source
    // finished after 1 second and used it again.
    EXPECT_EQ(audio().count("play", "Music/loading_screen"), 3);
}

TEST_F(SoundTest, MusicRespectsTheSwitch) {
    // Both keys are written before the load. The switch keeps the theme from starting, yet the
    // saved volume is still applied to the silent source.
    store->setBool(keys::kEnableSound, false);
    store->setFloat(keys::kMusicVolume, 0.25f);
    world.loadSceneNow(1);
    EXPECT_FALSE(BackgroudMusic::isEnableSound);
    EXPECT_EQ(audio().count("play", "Music/theme"), 0);
    auto* music = BackgroudMusic::Intance();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->audioSouce->volume(), 0.25f);
    music->PlayMusic();  // resuming a level does not override the player's choice
    EXPECT_EQ(audio().count("play", "Music/theme"), 0);
    // The click flips the saved switch and acts on the music at once, so the key and the playback
    // are checked as a pair.
    music->ClickSound();
    EXPECT_EQ(store->getInt(keys::kEnableSound), 1);
    EXPECT_EQ(audio().count("play", "Music/theme"), 1);
    music->PauseMusic();
    music->PlayMusic();
    // After a pause the theme continues where it stopped and is logged as a resume, not as a new
    // play.
    EXPECT_EQ(audio().count("resume", "Music/theme"), 1);
    music->ClickSound();
    EXPECT_EQ(store->getInt(keys::kEnableSound), 0);
    // One pause comes from PauseMusic, the other from switching the music off.
    EXPECT_EQ(audio().count("pause", "Music/theme"), 2);
}

TEST_F(SoundTest, EffectsSliderAtZeroSilencesEffectsButNotMusic) {
    world.loadSceneNow(1);
    auto& panel = world.create("Settings");
    auto& slider = panel.add<engine::Slider>();
    auto& fill = panel.add<engine::Image>();
    auto& setting = panel.add<SettingSoundMusic>();
    setting.sliderSound = slider;
    setting.fillSlier = fill;
    // The slider and the fill were assigned after the component was added, so the panel is hidden
    // and shown once more to let it set them up from the saved volume.
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    // Moving the slider is the only action here; the saved key, the fill and the volumes of the
    // sources all have to follow from it.
    slider.setValue(0);
    EXPECT_FLOAT_EQ(store->getFloat(keys::kSoundVolume, -1), 0.0f);
    EXPECT_FLOAT_EQ(fill.fill(), 0.0f);
    audio().clear();
    // One call through each kind of effect, shared and one-shot, as they get their volume in
    // different ways.
    sound().Sound_Dish();
    sound().Sound_ServedFood();
    for (const auto& e : audio().events())
        if (e.what == "play") {
            EXPECT_FLOAT_EQ(e.volume, 0.0f) << e.clip;
        }
    auto* music = BackgroudMusic::Intance();
    EXPECT_FLOAT_EQ(music->audios[0]->volume(), 0.0f);
    EXPECT_FLOAT_EQ(music->audioSouce->volume(), 0.5f);

    // The type decides which volume the slider drives, and it can change while the panel is shown:
    // the same slider now writes the music key and leaves the effects key alone.
    setting.audioType = SettingSoundMusic::AudioType::music;
    slider.setValue(0.75f);
    EXPECT_FLOAT_EQ(music->audioSouce->volume(), 0.75f);
    EXPECT_FLOAT_EQ(store->getFloat(keys::kMusicVolume, -1), 0.75f);
}

TEST_F(SoundTest, VolumeCheckerAppliesTheSavedVolume) {
    store->setFloat(keys::kSoundVolume, 0.2f);
    store->setFloat(keys::kMusicVolume, 0.7f);
    world.loadSceneNow(1);
    auto& effects = world.create("Effects");
    effects.setActive(false);  // configured before its first show
    auto& effectsSource = effects.add<engine::AudioSource>("Sounds/door");
    // This flag selects the effects volume. Left unset, as for the tune below, the music volume
    // applies and the source is started too.
    effects.add<game::MusicVolumeChecker>().isSound = true;
    effects.setActive(true);
    EXPECT_FLOAT_EQ(effectsSource.volume(), 0.2f);
    EXPECT_EQ(audio().count("play", "Sounds/door"), 0);  // an effects source is not started

    auto& tune = world.create("Tune");
    tune.setActive(false);
    auto& tuneSource = tune.add<engine::AudioSource>("Music/tune", true);
    tune.add<game::MusicVolumeChecker>();
    tune.setActive(true);
    EXPECT_FLOAT_EQ(tuneSource.volume(), 0.7f);
    EXPECT_EQ(audio().count("play", "Music/tune"), 1);

    store->setBool(keys::kEnableSound, false);
    tune.setActive(false);
    tune.setActive(true);
    EXPECT_EQ(audio().count("play", "Music/tune"), 1);  // music switched off stays silent
}

TEST_F(SoundTest, StartupLogoSoundsAtTheirMoments) {
    world.loadSceneNow(1);
    world.create("Logo").add<game::StartaupAnimSounds>();
    // The steps add up to 0.25, 1.05 and 1.55 seconds, and a further logo sound is due by the end
    // of each.
    world.advance(0.25);
    EXPECT_EQ(audio().count("play", "Sounds/sound_button_click"), 1);
    EXPECT_EQ(audio().count("play", "Sounds/sound_buyTime"), 0);
    world.advance(0.8);
    EXPECT_EQ(audio().count("play", "Sounds/sound_buyTime"), 1);
    world.advance(0.5);
    EXPECT_EQ(audio().count("play", "Sounds/sound_cooking"), 1);
}

}  // namespace
