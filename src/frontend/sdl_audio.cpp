// SDL2_mixer backend: one channel per voice, chunks cached by clip name, missing clips logged once.
#include "frontend/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace frontend {
namespace {

// Scales 0..1 to the mixer's 0..128: 0.5 gives 64, and 1.5 gives 192, cut to 128. The lower bound
// matters too, because Mix_Volume takes a negative value as a query and changes nothing.
int mixVolume(float v) {
    return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// Keeps clip names relative to the sounds folder: joining an absolute path with operator/ would
// replace the folder altogether. Two dots in a row are refused anywhere, so "a..b" fails as well.
bool safeClip(const std::string& clip) {
    return !clip.empty() && clip.front() != '/' && clip.find("..") == std::string::npos &&
           clip.find('\\') == std::string::npos;
}

bool pathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// A sound card ALSA can open: a playback device node under /dev/snd.
bool alsaDevice() {
    std::error_code ec;
    // With an error code, a missing /dev/snd yields an empty range instead of an exception, and
    // the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        // ALSA ends playback nodes in p and capture nodes in c: pcmC0D0p counts, pcmC0D0c does
        // not.
        if (name.rfind("pcm", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

}  // namespace

// Decided before SDL probes anything, because a failed probe prints several lines of library noise.
AudioRoute audioRoute() {
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    if (asked && *asked) return AudioRoute::Asked;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        if (pathExists(dir / "pulse" / "native") || pathExists(dir / "pipewire-0")) return AudioRoute::Server;
    }
    if (const char* pulse = SDL_getenv("PULSE_SERVER"); pulse && *pulse) return AudioRoute::Server;
    return alsaDevice() ? AudioRoute::Alsa : AudioRoute::None;
}

bool SdlAudio::open() {
    const AudioRoute route = audioRoute();
    if (route == AudioRoute::None) {
        engine::log::warn("no sound device found: the game runs without sound");
        return false;
    }
    // Without a sound server the server clients would only print their failures; go to ALSA directly.
    if (route == AudioRoute::Alsa) SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log::warn("no audio device: ", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log::warn("audio did not open: ", Mix_GetError());
        // Undone here because runWindow calls close() only after open() returned true.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(32);
    return true;
}

// The backend must be destroyed first, since its destructor still halts channels and frees chunks
// through the mixer.
void SdlAudio::close() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::SdlAudio(std::filesystem::path soundsDir) : dir_(std::move(soundsDir)) {}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
}

// Failures are cached as null, so a missing clip searches the disk only once.
Mix_Chunk* SdlAudio::load(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (safeClip(clip)) {
        std::error_code ec;
        // The first extension that exists decides: a .wav that fails to decode is not replaced by
        // an .ogg beside it.
        for (const char* ext : {".wav", ".ogg", ".mp3"}) {
            const auto path = dir_ / (clip + ext);
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) engine::log::warn("sound ", path.string(), " did not load: ", Mix_GetError());
            break;
        }
    }
    if (!chunk && missing_.insert(clip).second)
        engine::log::info("no sound clip ", clip, "; playing nothing");
    chunks_[clip] = chunk;
    return chunk;
}

// A finished voice keeps its entry until its channel is reused or it is stopped, so a result of 0
// or more does not mean it is still sounding.
int SdlAudio::channelOf(Voice voice) const {
    for (const auto& [channel, entry] : channels_)
        if (entry.first == voice) return channel;
    return -1;
}

engine::AudioBackend::Voice SdlAudio::play(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = load(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy
    // A channel keeps the volume of its previous sound, so it is set on each play.
    Mix_Volume(channel, mixVolume(volume));
    const Voice v = next_++;
    // If voice 3 ended on channel 0 and voice 4 starts there, this overwrites the entry, and later
    // calls for voice 3 do nothing.
    channels_[channel] = {v, chunk};
    return v;
}

void SdlAudio::setVolume(Voice voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudio::pause(Voice voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudio::resume(Voice voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudio::stop(Voice voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channels_.erase(ch);
    }
}

bool SdlAudio::active(Voice voice) const {
    const int ch = channelOf(voice);
    // Mix_Playing also counts paused channels, so a paused voice stays active.
    return ch >= 0 && Mix_Playing(ch) && Mix_GetChunk(ch) == channels_.at(ch).second;
}

}  // namespace frontend
