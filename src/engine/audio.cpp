// Recording backend, mixer and audio sources.
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/object.h"

namespace engine {

// ---- Recording backend ----

AudioBackend::Voice RecordingAudio::play(const std::string& clip, float volume, bool loop) {
    auto it = lengths_.find(clip);
    // A clip with no set length lasts 1 s; a negative length marks a missing one, which leaves an
    // event but gets no voice.
    const float length = it != lengths_.end() ? it->second : 1.0f;
    if (length < 0) {
        events_.push_back({"missing", clip, volume, loop, 0});
        return 0;
    }
    const Voice v = next_++;
    voices_[v] = Playing{clip, volume, loop, false, length};
    events_.push_back({"play", clip, volume, loop, v});
    return v;
}

void RecordingAudio::setVolume(Voice v, float volume) {
    auto it = voices_.find(v);
    // A voice that has ended is ignored without an event, so the log holds changes that took
    // effect.
    if (it == voices_.end()) return;
    it->second.volume = volume;
    events_.push_back({"volume", it->second.clip, volume, it->second.loop, v});
}

void RecordingAudio::pause(Voice v) {
    auto it = voices_.find(v);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    events_.push_back({"pause", it->second.clip, it->second.volume, it->second.loop, v});
}

void RecordingAudio::resume(Voice v) {
    auto it = voices_.find(v);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    events_.push_back({"resume", it->second.clip, it->second.volume, it->second.loop, v});
}

void RecordingAudio::stop(Voice v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    // Logged before the erase, which destroys the clip name and volume read here.
    events_.push_back({"stop", it->second.clip, it->second.volume, it->second.loop, v});
    voices_.erase(it);
}

bool RecordingAudio::active(Voice v) const {
    return voices_.count(v) > 0;
}

// Only running one-shots count down: a 1 s clip ticked by 0.4 has 0.6, then 0.2, and is removed on
// the third tick. Ending this way leaves no stop event.
void RecordingAudio::update(float dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playing& p = it->second;
        if (!p.loop && !p.paused) p.left -= dt;
        it = !p.loop && p.left <= 0 ? voices_.erase(it) : std::next(it);
    }
}

int RecordingAudio::count(std::string_view what, std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        return e.what == what && (clip.empty() || e.clip == clip);
    }));
}

int RecordingAudio::activeCount() const {
    return static_cast<int>(voices_.size());
}

float RecordingAudio::volumeOf(Voice v) const {
    auto it = voices_.find(v);
    return it != voices_.end() ? it->second.volume : 0.0f;
}

// ---- Silent backend ----

std::size_t SilentAudio::indexOf(Voice v) const {
    // Free slots hold voice 0, so 0 is refused here; otherwise it would match a free slot and
    // count as active.
    for (std::size_t i = 0; i < kVoices; ++i)
        if (v != 0 && slots_[i].voice == v) return i;
    return kVoices;
}

SilentAudio::Slot* SilentAudio::slotOf(Voice v) {
    const std::size_t i = indexOf(v);
    return i < kVoices ? &slots_[i] : nullptr;
}

AudioBackend::Voice SilentAudio::play(const std::string&, float, bool loop) {
    Slot* free = nullptr;
    // Takes the first free slot, else the one-shot with the least time left: among 0.7, 0.2 and
    // 0.5 s the second gives way. Its old voice then matches no slot, so later calls with it do
    // nothing.
    for (Slot& s : slots_) {
        if (s.voice == 0) {
            free = &s;
            break;
        }
        if (!s.loop && (!free || s.left < free->left)) free = &s;
    }
    if (!free) return 0;  // every voice loops
    const Voice v = next_++;
    // After the counter wraps, 0 is skipped because it means no voice.
    if (next_ == 0) next_ = 1;
    *free = Slot{v, loop, false, 1.0f};
    return v;
}

void SilentAudio::pause(Voice v) {
    if (Slot* s = slotOf(v)) s->paused = true;
}

void SilentAudio::resume(Voice v) {
    if (Slot* s = slotOf(v)) s->paused = false;
}

void SilentAudio::stop(Voice v) {
    if (Slot* s = slotOf(v)) *s = Slot{};
}

bool SilentAudio::active(Voice v) const {
    return indexOf(v) < kVoices;
}

void SilentAudio::update(float dt) {
    for (Slot& s : slots_) {
        if (s.voice == 0 || s.loop || s.paused) continue;
        s.left -= dt;
        if (s.left <= 0) s = Slot{};
    }
}

// ---- Mixer ----

void AudioMixer::setFloat(std::string_view name, float dB) {
    // clamp would let NaN through, so it is turned into silence first.
    if (std::isnan(dB)) dB = kSilentDb;
    params_.insert_or_assign(std::string(name), std::clamp(dB, kSilentDb, 20.0f));
    // Sources are not told here: tick compares versions, so several changes in one frame cost one
    // refresh.
    ++version_;
}

bool AudioMixer::getFloat(std::string_view name, float& dB) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    dB = it->second;
    return true;
}

float AudioMixer::dbToGain(float dB) noexcept {
    // Written as a negation so that NaN also gives 0. Above the floor, 20 dB is a factor of 10:
    // -20 gives 0.1 and 20 gives 10.
    if (!(dB > kSilentDb)) return 0;
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixer::gain(std::string_view name) const {
    if (name.empty()) return 1;
    float dB = 0;
    return getFloat(name, dB) ? dbToGain(dB) : 1.0f;
}

// ---- The world's audio ----

Audio::Audio() : backend_(std::make_unique<RecordingAudio>()) {}
Audio::~Audio() = default;

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Voice numbers belong to the backend that gave them, so sources must drop theirs before it
    // goes.
    for (AudioSource* s : sources_) s->stop();
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudio>();
}

void Audio::tick(World& world) {
    backend_->update(world.time().unscaledDeltaTime);
    if (mixer_.version() != seenMixer_) {
        seenMixer_ = mixer_.version();
        for (AudioSource* s : sources_) s->refreshVolume();
    }
}

void Audio::attach(AudioSource& s) {
    sources_.push_back(&s);
}
void Audio::detach(AudioSource& s) {
    std::erase(sources_, &s);
}

// ---- Sources ----

AudioSource::~AudioSource() {
    // Null when onCreate has not run. Otherwise the Audio must still exist here, as it is used to
    // stop the voices and forget this source.
    if (audio_) {
        stop();
        audio_->detach(*this);
    }
}

void AudioSource::onCreate() {
    audio_ = &world().audio();
    audio_->attach(*this);
    // Sources change clips in play (a voice, a pan's cooking and done sounds): the name keeps room for
    // the longest resource name and the one-shot list for a few at once, so switching takes no heap.
    constexpr std::size_t kClipRoom = 48, kOneShotRoom = 8;
    clip.reserve(kClipRoom);
    oneShots_.reserve(kOneShotRoom);
}

void AudioSource::onShow() {
    if (playOnShow) play();
}

void AudioSource::onDestroy() {
    stop();
}

float AudioSource::effective(float factor) const {
    const float g = audio_ ? audio_->mixer().gain(mixerGroup) : 1.0f;
    // The clamp comes before the mixer gain: volume 0.5 with factor 4 is held to 1, and a group at
    // -20 dB brings it to 0.1.
    return std::clamp(volume_ * factor, 0.0f, 1.0f) * g;
}

void AudioSource::setVolume(float v) {
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    refreshVolume();
}

void AudioSource::refreshVolume() {
    if (!audio_) return;
    AudioBackend& b = audio_->backend();
    // A clip can end without the source being told, so voice_ may be stale and the backend is
    // asked.
    if (voice_ && b.active(voice_)) b.setVolume(voice_, effective());
    for (auto& [v, factor] : oneShots_)
        if (b.active(v)) b.setVolume(v, effective(factor));
}

void AudioSource::play() {
    if (!audio_ || !isShown()) return;
    AudioBackend& b = audio_->backend();
    // The old clip stops even when the new one is empty; one-shots play on.
    if (voice_) b.stop(voice_);
    paused_ = false;
    voice_ = clip.empty() ? 0 : b.play(clip, effective(), loop);
}

void AudioSource::pause() {
    // Acts on the main clip; one-shots are not paused.
    if (!audio_ || !voice_ || paused_) return;
    audio_->backend().pause(voice_);
    paused_ = true;
}

void AudioSource::unpause() {
    if (!audio_ || !voice_ || !paused_) return;
    audio_->backend().resume(voice_);
    paused_ = false;
}

void AudioSource::stop() {
    paused_ = false;
    if (!audio_) return;
    AudioBackend& b = audio_->backend();
    if (voice_) b.stop(voice_);
    // With the voices forgotten, a repeat call does nothing to the backend: hiding, destroying and
    // the destructor can each come here.
    voice_ = 0;
    for (auto& [v, factor] : oneShots_) b.stop(v);
    oneShots_.clear();
}

void AudioSource::playOneShot(const std::string& oneShotClip, float factor) {
    if (!audio_ || !isShown() || oneShotClip.empty()) return;
    AudioBackend& b = audio_->backend();
    // Finished one-shots are dropped first so the list does not grow with each play. The factor is
    // kept with the voice for later volume changes.
    std::erase_if(oneShots_, [&](const auto& p) { return !b.active(p.first); });
    if (auto v = b.play(oneShotClip, effective(factor), false)) oneShots_.emplace_back(v, factor);
}

bool AudioSource::isPlaying() const {
    return audio_ && voice_ && !paused_ && audio_->backend().active(voice_);
}

std::string AudioSource::describe() const {
    std::string out = "audio=" + (clip.empty() ? std::string("-") : clip);
    out += isPlaying() ? " playing" : paused_ ? " paused" : " stopped";
    return out;
}

}  // namespace engine
