// Audio: a backend interface (the window plays through SDL, tests and headless runs record),
// a mixer with named volume parameters in dB, and audio sources on screen objects.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace engine {

class AudioBackend {
  public:
    using Voice = std::uint32_t;  // 0: nothing is playing
    virtual ~AudioBackend() = default;
    // Clips are resource names such as "Music/meat_burn"; a clip that cannot be played gives voice 0.
    virtual Voice play(const std::string& clip, float volume, bool loop) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void pause(Voice voice) = 0;
    virtual void resume(Voice voice) = 0;
    virtual void stop(Voice voice) = 0;
    // Playing or paused, and not finished.
    [[nodiscard]] virtual bool active(Voice voice) const = 0;
    virtual void update(float /*realSeconds*/) {}
};

// Remembers what was played; clips last a set length (1 s unless told) of real time.
class RecordingAudio final : public AudioBackend {
  public:
    struct Event {
        std::string what;  // play, volume, pause, resume, stop
        std::string clip;
        float volume = 0;
        bool loop = false;
        Voice voice = 0;
    };

    Voice play(const std::string& clip, float volume, bool loop) override;
    void setVolume(Voice voice, float volume) override;
    void pause(Voice voice) override;
    void resume(Voice voice) override;
    void stop(Voice voice) override;
    [[nodiscard]] bool active(Voice voice) const override;
    void update(float realSeconds) override;

    void setClipLength(std::string clip, float seconds) { lengths_[std::move(clip)] = seconds; }
    // Clips listed here play nothing, as a missing file would.
    void setMissing(std::string clip) { lengths_[std::move(clip)] = -1; }
    [[nodiscard]] const std::vector<Event>& events() const noexcept { return events_; }
    [[nodiscard]] int count(std::string_view what, std::string_view clip = {}) const;
    [[nodiscard]] int activeCount() const;
    [[nodiscard]] float volumeOf(Voice voice) const;
    void clear() { events_.clear(); }

  private:
    struct Playing {
        std::string clip;
        float volume;
        bool loop;
        bool paused = false;
        float left;
    };
    std::map<std::string, float, std::less<>> lengths_;
    std::map<Voice, Playing> voices_;
    std::vector<Event> events_;
    Voice next_ = 1;
};

// Plays nothing and remembers nothing: clips last 1 s of real time, as on the recording backend, in a
// fixed table (the oldest one-shot gives way when it is full). Nothing it does allocates.
class SilentAudio final : public AudioBackend {
  public:
    static constexpr std::size_t kVoices = 64;

    Voice play(const std::string& clip, float volume, bool loop) override;
    void setVolume(Voice, float) override {}
    void pause(Voice voice) override;
    void resume(Voice voice) override;
    void stop(Voice voice) override;
    [[nodiscard]] bool active(Voice voice) const override;
    void update(float realSeconds) override;

  private:
    struct Slot {
        Voice voice = 0;
        bool loop = false;
        bool paused = false;
        float left = 0;
    };
    [[nodiscard]] std::size_t indexOf(Voice voice) const;
    Slot* slotOf(Voice voice);
    std::array<Slot, kVoices> slots_{};
    Voice next_ = 1;
};

// Named volume parameters in dB; -80 dB and below is silence.
class AudioMixer {
  public:
    static constexpr float kSilentDb = -80;
    void setFloat(std::string_view name, float dB);
    // False when the parameter was never set (it then counts as 0 dB).
    bool getFloat(std::string_view name, float& dB) const;
    [[nodiscard]] float gain(std::string_view name) const;
    [[nodiscard]] static float dbToGain(float dB) noexcept;
    [[nodiscard]] std::uint64_t version() const noexcept { return version_; }

  private:
    std::map<std::string, float, std::less<>> params_;
    std::uint64_t version_ = 0;
};

class AudioSource;

// The world's audio: backend, mixer and the sources that play, ticked every frame on real time.
class Audio final : public FrameSystem {
  public:
    Audio();
    ~Audio() override;

    [[nodiscard]] AudioBackend& backend() noexcept { return *backend_; }
    // Sources playing on the old backend are stopped first.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioMixer& mixer() noexcept { return mixer_; }
    // The recording backend when that is the one in use, else null.
    [[nodiscard]] RecordingAudio* recording() noexcept {
        return dynamic_cast<RecordingAudio*>(backend_.get());
    }

    void tick(World& world) override;

    // Called by AudioSource.
    void attach(AudioSource& source);
    void detach(AudioSource& source);

  private:
    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
    std::uint64_t seenMixer_ = 0;
};

class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName, bool looping = false)
        : clip(std::move(clipName)), loop(looping) {}
    ~AudioSource() override;

    std::string clip;
    bool loop = false;
    bool playOnShow = false;
    // The mixer parameter that scales this source; empty for none.
    std::string mixerGroup;

    [[nodiscard]] float volume() const noexcept { return volume_; }
    void setVolume(float volume);

    // Starts the clip from the top, replacing what this source was playing.
    void play();
    void pause();
    void unpause();
    // Ends the clip and every one-shot of this source.
    void stop();
    // Plays a clip once over whatever the source is playing, at volume × factor.
    void playOneShot(const std::string& oneShotClip, float volumeFactor = 1);
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const noexcept { return paused_; }

    // Reapplies volume × mixer gain to what plays (the mixer calls this on a change).
    void refreshVolume();

    void onCreate() override;
    void onShow() override;
    void onHide() override { stop(); }
    void onDestroy() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "AudioSource"; }

  private:
    [[nodiscard]] float effective(float factor = 1) const;
    Audio* audio_ = nullptr;
    AudioBackend::Voice voice_ = 0;
    std::vector<std::pair<AudioBackend::Voice, float>> oneShots_;
    float volume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
