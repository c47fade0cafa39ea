// Sound effects, scene music, volume sliders and the start-up sounds.
#include "game/state/sound.h"

#include "engine/log.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"

namespace game {

namespace {

// Plays sound effects and scene music at volumes that come from the saved store. One SoundManager
// survives scene changes and owns two sources: audio, whose clip is replaced by each shared call,
// and oneShots_, where clips may overlap. Shared effects read the store again on every play, while
// one-shots and the sources on other objects use the static volumeSound, so that static must be
// filled by SoundManager::onStart or a settings slider first. The sliders write the statics, the
// live sources and the store together.
platform::Store& store() {
    return state::store();
}
float savedSoundVolume() {
    return store().getFloat(keys::kSoundVolume, 0.5f);
}
float savedMusicVolume() {
    return store().getFloat(keys::kMusicVolume, 0.5f);
}
bool musicSwitchedOn() {
    return store().getBool(keys::kEnableSound, true);
}

}  // namespace

SoundManager& SoundManager::instance(engine::World& world) {
    // Tries the cheapest source first: the cached reference, then a search of the world, then the
    // pool's template, and last a plain object built here.
    if (auto* s = _instance.get()) return *s;
    if (auto* found = world.findObjectOfType<SoundManager>(true)) {
        _instance = found;
        return *found;
    }
    engine::Object* made =
        world.pool().hasTemplate(kTemplate) ? world.pool().spawn(kTemplate, nullptr) : nullptr;
    if (!made) {
        made = &world.create(kTemplate);
        // The source goes on before the manager, so onCreate finds it as audio instead of adding
        // another.
        made->add<engine::AudioSource>();
        made->add<SoundManager>();
    }
    auto* manager = made->get<SoundManager>();
    // A template that lacks the component still yields a working service.
    if (!manager) manager = &made->add<SoundManager>();
    _instance = manager;
    // The new object is the scene root's last child, so moving it now shifts no sibling.
    world.keepAcrossScenes(*made);
    return *manager;
}

void SoundManager::onCreate() {
    if (auto* first = _instance.get(); first && first != this) {
        // Only the first sound service ever plays; a scene's own copy goes at once.
        world().pool().despawn(object());
        // Leaving here keeps _instance on the first service and oneShots_ null on the extra copy,
        // whose oneShot calls then do nothing.
        return;
    }
    _instance = this;
    // Moved out of the scene on the next call pass, not while the scene's objects are being created.
    invoke("keepAcrossScenes", 0, [this] { world().keepAcrossScenes(object()); });
    if (!audio) audio = object().get<engine::AudioSource>();
    if (!audio) audio = &object().add<engine::AudioSource>();
    // Added after audio is settled, because the lookup above takes the first source on the object.
    // Its own volume stays at 1, since oneShot passes the volume with each clip.
    oneShots_ = &object().add<engine::AudioSource>();
    oneShots_->setVolume(1);
}

void SoundManager::onStart() {
    if (_instance.get() != this) return;
    RefreshVolume();
    // Without these two reads the statics would stay 0, and one-shots would be silent until a
    // settings slider is shown.
    SettingSoundMusic::volumeSound = savedSoundVolume();
    SettingSoundMusic::volumeMusic = savedMusicVolume();
}

void SoundManager::RefreshVolume() {
    soundVolume = savedSoundVolume();
    if (audio) audio->setVolume(soundVolume);
}

// One source serves all callers, so a new effect takes over from the one still playing. An empty
// clip name returns before the vibration as well.
void SoundManager::shared(const std::string& clip, bool vibrate) {
    if (clip.empty() || !audio) return;
    audio->clip = clip;
    audio->loop = false;
    RefreshVolume();
    audio->play();
    if (vibrate) GameConstan::StartVibrate();
}

void SoundManager::oneShot(const std::string& clip, float factor, bool vibrate) {
    if (clip.empty() || !oneShots_) return;
    // The factor scales the player's volume: at 0.5 a factor of 2 passes 1.0, and at 0 the effect
    // stays silent whatever the factor.
    oneShots_->playOneShot(clip, SettingSoundMusic::volumeSound * factor);
    if (vibrate) GameConstan::StartVibrate();
}

// Waits on scaled game time, so a pause holds the sound back.
engine::Routine SoundManager::playLater(std::string clip, float seconds) {
    // The clip is a by-value parameter, so the routine owns its copy during the wait and the
    // caller's string may be gone by then.
    co_await engine::waitSeconds(seconds);
    shared(clip);
}

void SoundManager::delayed(std::string clip, float seconds) {
    startRoutine(playLater(std::move(clip), seconds));
}

void SoundManager::Sound_Combo(int nr) {
    if (nr == 1) oneShot(clips.soundCombo1, 2);
    if (nr == 2) oneShot(clips.soundCombo2, 2);
    if (nr == 3) oneShot(clips.soundCombo3, 2);
}

void SoundManager::Sound_Win() {
    // Both clips must sound together, which the shared source could not do; only the second asks
    // for vibration, so a win vibrates once.
    oneShot(clips.soundWin, 2);
    oneShot(clips.soundCrowdWin, 1, true);
}

void SoundManager::Sound_Lose() {
    oneShot(clips.soundLost, 2);
    oneShot(clips.soundCrowdLost, 1);
}

void SoundManager::PrepareSound(engine::Object& g) {
    if (!g.get<OneShotSound>()) g.add<OneShotSound>();
}

void SoundManager::PlaySound(engine::Object& g, const std::string& s) {
    OneShotSound* source = nullptr;
    // An object may hold several of these sources. An idle one is reused, and a new one is added
    // only when all are busy, so their number grows to the largest overlap reached.
    for (const auto& c : g.components())
        if (auto* o = dynamic_cast<OneShotSound*>(c.get()); o && !o->isPlaying()) source = o;
    if (!source) source = &g.add<OneShotSound>();
    source->clip = s;
    source->loop = false;
    source->setVolume(SettingSoundMusic::volumeSound);
    source->play();
}

// One loop per object: a second call replaces the clip instead of stacking another loop, and the
// loop ends when the object is hidden or goes back to the pool.
void SoundManager::PlayLoopSound(engine::Object& g, const std::string& s) {
    auto* loop = g.get<LoopSound>();
    if (!loop) loop = &g.add<LoopSound>();
    loop->loop = true;
    // The kitchen's loops follow the mixer holder's group, which the win screen mutes.
    loop->mixerGroup = "isSound";
    // Set before the early return, so repeating the call for a running loop updates its volume
    // without restarting the clip.
    loop->setVolume(SettingSoundMusic::volumeSound);
    if (loop->clip == s && loop->isPlaying()) return;
    loop->clip = s;
    loop->play();
}

void BackgroudMusic::onStart() {
    _intance = this;
    isEnableSound = musicSwitchedOn();
    if (!audioSouce) audioSouce = object().get<engine::AudioSource>();
    SettingSoundMusic::volumeMusic = savedMusicVolume();
    if (!audioSouce) return;
    // The volume is set even when music is off, so a later ClickSound starts at the right level.
    audioSouce->setVolume(SettingSoundMusic::volumeMusic);
    if (isEnableSound)
        PlayMusic();
    else
        audioSouce->pause();
}

void BackgroudMusic::ClickSound() {
    // The flag must flip before PlayMusic, which refuses to play while it is false.
    isEnableSound = !isEnableSound;
    store().setBool(keys::kEnableSound, isEnableSound);
    if (isEnableSound)
        PlayMusic();
    else
        PauseMusic();
}

void BackgroudMusic::PauseMusic() {
    if (audioSouce) audioSouce->pause();
}

void BackgroudMusic::PlayMusic() {
    if (!audioSouce || !isEnableSound) return;
    // Paused music resumes where it stopped, and music already playing is left alone, so repeated
    // calls never restart the track.
    if (audioSouce->isPaused())
        audioSouce->unpause();
    else if (!audioSouce->isPlaying())
        audioSouce->play();
}

void SettingSoundMusic::onShow() {
    float volume = 0;
    if (audioType == AudioType::sound) {
        // The static is filled along with the local, because SliderSound falls back to it when no
        // slider is attached.
        volume = volumeSound = savedSoundVolume();
    } else if (audioType == AudioType::music) {
        volume = volumeMusic = savedMusicVolume();
    } else {
        return;
    }
    if (fillSlier) fillSlier->setFill(volume);
    if (sliderSound) {
        sliderSound->setValueWithoutNotify(volume);
        // The screen can be shown many times, but the slider gets one listener; the weak reference
        // check inside covers a slider that outlives this component.
        if (!listening_) {
            listening_ = true;
            engine::Ref<SettingSoundMusic> self(this);
            sliderSound->onValueChanged([self](float) {
                if (!self) return;
                if (self->audioType == AudioType::sound)
                    self->SliderSound();
                else
                    self->SliderMusic();
            });
        }
    }
    // Called directly because the silent set above fires no listener; this pushes the loaded
    // volume to the sources.
    if (audioType == AudioType::sound)
        SliderSound();
    else
        SliderMusic();
}

void SettingSoundMusic::SliderSound() {
    const float value = sliderSound ? sliderSound->value() : volumeSound;
    if (fillSlier) fillSlier->setFill(value);
    volumeSound = value;
    // Music may be absent from the scene, so the volume is still saved below without it.
    if (auto* music = BackgroudMusic::Intance())
        for (const auto& source : music->audios)
            if (source) source->setVolume(value);
    store().setFloat(keys::kSoundVolume, value);
}

void SettingSoundMusic::SliderMusic() {
    const float value = sliderSound ? sliderSound->value() : volumeMusic;
    if (fillSlier) fillSlier->setFill(value);
    volumeMusic = value;
    if (mapMusic) mapMusic->setVolume(value);
    if (auto* music = BackgroudMusic::Intance(); music && music->audioSouce)
        music->audioSouce->setVolume(value);
    store().setFloat(keys::kMusicVolume, value);
}

void MusicVolumeChecker::onShow() {
    auto* source = object().get<engine::AudioSource>();
    if (!source) return;
    // Effect sources only get their volume here; starting them is left to others, while music
    // starts at once if switched on.
    if (isSound) {
        source->setVolume(savedSoundVolume());
        return;
    }
    if (musicSwitchedOn()) source->play();
    source->setVolume(savedMusicVolume());
}

void StartaupAnimSounds::onStart() {
    // Delays count from this start, and each callback looks the service up when it fires, creating
    // it if none exists by then.
    engine::World& w = world();
    invoke("click", 0.2f, [&w] { SoundManager::instance(w).SoundButtonClick(); });
    invoke("buyTime", 1.0f, [&w] { SoundManager::instance(w).Sound_BuyTime(); });
    invoke("cooking", 1.5f, [&w] { SoundManager::instance(w).Sound_cooking(); });
}

void resetSoundStatics() {
    // These match the static initialisers, not the 0.5 and true used for unsaved settings; the two
    // instance references are untouched.
    SettingSoundMusic::volumeSound = 0;
    SettingSoundMusic::volumeMusic = 0;
    BackgroudMusic::isEnableSound = false;
}

}  // namespace game
