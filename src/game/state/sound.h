// Sound service: the one sound-effect player that survives scene loads, scene music with its on/off
// switch, the two volume sliders, per-source volume checks and the start-up logo sounds.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/world.h"

namespace game {

// Clip resource names of the effects (scene data; an empty name plays nothing).
struct SoundClips {
    std::string sound_tap_food = "Sounds/sound_tap_food", sound_button_click = "Sounds/sound_button_click",
                sound_button_closed = "Sounds/sound_button_closed", sound_cash = "Sounds/sound_cash",
                sound_clientCoins = "Sounds/sound_clientCoins", sound_doneDrink = "Sounds/sound_doneDrink",
                sound_RecycleBin = "Sounds/sound_RecycleBin", sound_meat = "Sounds/sound_meat",
                sound_cheese = "Sounds/sound_cheese", sound_salad = "Sounds/sound_salad",
                sound_tomato = "Sounds/sound_tomato", sound_materialOther = "Sounds/sound_materialOther",
                sound_iap = "Sounds/sound_iap", sound_buyTime = "Sounds/sound_buyTime",
                sound_clickCoin = "Sounds/sound_clickCoin", sound_dish = "Sounds/sound_dish",
                sound_circleTutorial = "Sounds/sound_circleTutorial",
                sound_button_play = "Sounds/sound_button_play", soundCollectGem = "Sounds/soundCollectGem",
                sound_cooking = "Sounds/sound_cooking", sound_ServeFood = "Sounds/sound_ServeFood",
                soundWin = "Sounds/soundWin", soundCrowdWin = "Sounds/soundCrowdWin",
                soundLost = "Sounds/soundLost", soundCrowdLost = "Sounds/soundCrowdLost",
                soundCombo1 = "Sounds/soundCombo1", soundCombo2 = "Sounds/soundCombo2",
                soundCombo3 = "Sounds/soundCombo3", soundTimer = "Sounds/soundTimer",
                sound_missile = "Sounds/sound_missile", sound_bomb = "Sounds/sound_bomb";
};

// The looping source that PlayLoopSound keeps on an object: one per object, silent once it is hidden.
class LoopSound final : public engine::AudioSource {
  public:
    using AudioSource::AudioSource;
    [[nodiscard]] const char* typeName() const override { return "LoopSound"; }
};

// A source PlaySound left on an object; reused once its clip has finished.
class OneShotSound final : public engine::AudioSource {
  public:
    using AudioSource::AudioSource;
    [[nodiscard]] const char* typeName() const override { return "OneShotSound"; }
};

class SoundManager : public engine::Component {
  public:
    // Template name in the world's pool; without one, instance() builds a plain sound object.
    static constexpr const char* kTemplate = "SoundManager";

    // The one sound service, or null before any exists.
    [[nodiscard]] static SoundManager* instance() noexcept { return _instance.get(); }
    // Finds one in the loaded scenes or creates one; it is kept across scene loads.
    [[nodiscard]] static SoundManager& instance(engine::World& world);

    SoundClips clips;
    // The shared effects source: the first audio source on the object.
    engine::Ref<engine::AudioSource> audio;
    float soundVolume = 0;

    void RefreshVolume();
    static void PlaySound(engine::Object& g, const std::string& s);
    // A one-shot source on `g` made before play, so its first PlaySound adds none in a frame.
    static void PrepareSound(engine::Object& g);
    static void PlayLoopSound(engine::Object& g, const std::string& s);

    void SoundButtonClick() { shared(clips.sound_button_click); }
    void SoundButtonClosed() { shared(clips.sound_button_closed); }
    void SoundFoodClick() { shared(clips.sound_tap_food); }
    void Sound_cash() { shared(clips.sound_cash, true); }
    void Sound_ClientCoins() { shared(clips.sound_clientCoins, true); }
    void Sound_cooking() { shared(clips.sound_cooking); }
    void Sound_dinkDone() { shared(clips.sound_doneDrink); }
    void Sound_Cheese() { shared(clips.sound_cheese); }
    void Sound_Meat() { shared(clips.sound_meat); }
    void Sound_Salad() { shared(clips.sound_salad); }
    void Sound_Tomato() { shared(clips.sound_tomato); }
    void Sound_TapFood() { shared(clips.sound_materialOther); }
    void Sound_Dish() { shared(clips.sound_dish); }
    void Sound_Bomb() { shared(clips.sound_bomb, true); }
    void Sound_Missile() { shared(clips.sound_missile, true); }
    void Sound_BuyTime() { shared(clips.sound_buyTime); }
    void Sound_ClickCoin() { shared(clips.sound_clickCoin, true); }
    void Sound_CircleTutorial() { shared(clips.sound_circleTutorial); }
    void Sound_ButtonPlay() { shared(clips.sound_button_play); }
    void Sound_CollectGem() { shared(clips.soundCollectGem, true); }
    void Sound_BuyIAP() { delayed(clips.sound_iap, 0.2f); }
    void SoundRecycleBin() { delayed(clips.sound_RecycleBin, 0.8f); }
    void Sound_ServedFood() { oneShot(clips.sound_ServeFood, 1, true); }
    void Sound_Combo(int nr);
    void Sound_Win();
    void Sound_Lose();
    void Sound_Timer() { oneShot(clips.soundTimer, 1); }

    void onCreate() override;
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "SoundManager"; }

  private:
    void shared(const std::string& clip, bool vibrate = false);
    void oneShot(const std::string& clip, float factor, bool vibrate = false);
    void delayed(std::string clip, float seconds);
    engine::Routine playLater(std::string clip, float seconds);

    static inline engine::Ref<SoundManager> _instance;
    engine::Ref<engine::AudioSource> oneShots_;
};

// A scene's music and the music switch.
class BackgroudMusic : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSouce;
    // Further sources of the scene whose volume follows the effects slider.
    std::vector<engine::Ref<engine::AudioSource>> audios;

    static inline bool isEnableSound = false;
    // The music player of the scene that started last, or null.
    [[nodiscard]] static BackgroudMusic* Intance() noexcept { return _intance.get(); }

    void ClickSound();
    void PauseMusic();
    // Plays only while music is switched on.
    void PlayMusic();

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "BackgroudMusic"; }

  private:
    static inline engine::Ref<BackgroudMusic> _intance;
};

// One volume slider of the settings screen.
class SettingSoundMusic : public engine::Component {
  public:
    enum class AudioType { music = 0, sound = 1 };

    static inline float volumeSound = 0;
    static inline float volumeMusic = 0;

    AudioType audioType = AudioType::sound;
    engine::Ref<engine::Slider> sliderSound;
    engine::Ref<engine::Image> fillSlier;
    // The map's music source while a map shows it (the map scene sets it).
    engine::Ref<engine::AudioSource> mapMusic;

    void SliderSound();
    void SliderMusic();

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "SettingSoundMusic"; }

  private:
    bool listening_ = false;
};

// Applies the saved volume to the audio source on its object.
class MusicVolumeChecker : public engine::Component {
  public:
    bool isSound = false;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "MusicVolumeChecker"; }
};

// Three effects at fixed moments of the start-up logo animation.
class StartaupAnimSounds : public engine::Component {
  public:
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "StartaupAnimSounds"; }
};

// The volume and switch statics back at their first-use values (tests).
void resetSoundStatics();

}  // namespace game
