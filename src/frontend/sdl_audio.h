// Audio through SDL2_mixer: clips are files under data/sounds/ (.wav, .ogg or .mp3) by resource name.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/audio.h"

struct Mix_Chunk;

namespace frontend {

// Where sound can go: what SDL_AUDIODRIVER asks, a sound server, ALSA directly, or nowhere.
enum class AudioRoute { Asked, Server, Alsa, None };
[[nodiscard]] AudioRoute audioRoute();

class SdlAudio final : public engine::AudioBackend {
  public:
    // Opens the audio device; false when there is none (the game then plays silently).
    static bool open();
    static void close();

    explicit SdlAudio(std::filesystem::path soundsDir);
    ~SdlAudio() override;

    Voice play(const std::string& clip, float volume, bool loop) override;
    void setVolume(Voice voice, float volume) override;
    void pause(Voice voice) override;
    void resume(Voice voice) override;
    void stop(Voice voice) override;
    [[nodiscard]] bool active(Voice voice) const override;

  private:
    Mix_Chunk* load(const std::string& clip);
    int channelOf(Voice voice) const;

    std::filesystem::path dir_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
    // Channel -> the voice playing on it and its chunk; a new sound on the channel ends the old voice.
    std::map<int, std::pair<Voice, Mix_Chunk*>> channels_;
    Voice next_ = 1;
};

}  // namespace frontend
