// Rewarded-video adverts: initialise, load and show one placement, with a listener told what happened.
// The stand-in service plays a short countdown video inside the game (no advert network on the desktop);
// the recording one serves tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AdvertError { NotInitialized, NotReady, AlreadyShowing, Internal };
enum class AdvertCompletion { Completed, Skipped, Unknown };

[[nodiscard]] const char* errorName(AdvertError error) noexcept;
[[nodiscard]] const char* completionName(AdvertCompletion state) noexcept;

// Calls arrive on the game's thread, from the service's frame step or from the call that caused them.
class AdvertListener {
  public:
    virtual ~AdvertListener() = default;
    virtual void onInitializationComplete() {}
    virtual void onInitializationFailed(AdvertError /*error*/, std::string_view /*message*/) {}
    virtual void onAdLoaded(std::string_view /*placement*/) {}
    virtual void onAdFailedToLoad(std::string_view /*placement*/, AdvertError /*error*/,
                                  std::string_view /*message*/) {}
    virtual void onShowFailure(std::string_view /*placement*/, AdvertError /*error*/,
                               std::string_view /*message*/) {}
    virtual void onShowStart(std::string_view /*placement*/) {}
    virtual void onShowClick(std::string_view /*placement*/) {}
    virtual void onShowComplete(std::string_view /*placement*/, AdvertCompletion /*state*/) {}
};

class Adverts {
  public:
    virtual ~Adverts() = default;
    [[nodiscard]] virtual bool supported() const = 0;
    [[nodiscard]] virtual bool initialized() const = 0;
    virtual void initialize(std::string_view gameId, bool testMode, AdvertListener* listener) = 0;
    virtual void load(std::string_view placement, AdvertListener* listener) = 0;
    virtual void show(std::string_view placement, AdvertListener* listener) = 0;
    // A listener that goes away first: nothing is told to it any more.
    virtual void forget(const AdvertListener* listener) = 0;
};

// The desktop's stand-in: show() plays a countdown of `length` seconds that the game's overlay draws and
// advances; it completes when the countdown runs out and is skipped when the player closes it. It needs
// no initialisation, since the video is part of the game.
class StandInAdverts final : public Adverts {
  public:
    explicit StandInAdverts(float length = 5) : length_(length) {}

    [[nodiscard]] bool supported() const override { return true; }
    [[nodiscard]] bool initialized() const override { return initialized_; }
    void initialize(std::string_view gameId, bool testMode, AdvertListener* listener) override;
    void load(std::string_view placement, AdvertListener* listener) override;
    void show(std::string_view placement, AdvertListener* listener) override;
    void forget(const AdvertListener* listener) override;

    [[nodiscard]] bool playing() const noexcept { return playing_; }
    [[nodiscard]] float length() const noexcept { return length_; }
    [[nodiscard]] float secondsLeft() const noexcept { return left_; }
    [[nodiscard]] const std::string& placement() const noexcept { return placement_; }
    // Runs the countdown by real seconds; the end reports the video completed.
    void advance(float seconds);
    // The player closes the video before its end.
    void close();

  private:
    void finish(AdvertCompletion state);
    float length_;
    float left_ = 0;
    bool playing_ = false;
    bool initialized_ = false;
    std::string placement_;
    AdvertListener* viewer_ = nullptr;
};

// Remembers every call and answers a show only when the test says how it ended.
class RecordingAdverts final : public Adverts {
  public:
    bool isSupported = true;
    bool isInitialized = false;
    std::vector<std::string> calls;  // "initialize <id> <test>", "load <placement>", "show <placement>"

    [[nodiscard]] bool supported() const override { return isSupported; }
    [[nodiscard]] bool initialized() const override { return isInitialized; }
    void initialize(std::string_view gameId, bool testMode, AdvertListener* listener) override;
    void load(std::string_view placement, AdvertListener* listener) override;
    void show(std::string_view placement, AdvertListener* listener) override;
    void forget(const AdvertListener* listener) override;

    [[nodiscard]] bool showing() const noexcept { return viewer_ != nullptr; }
    // Ends the pending show; false when none waits.
    bool complete(AdvertCompletion state = AdvertCompletion::Completed);
    bool fail(AdvertError error = AdvertError::NotReady);
    [[nodiscard]] int count(std::string_view prefix) const;

  private:
    std::string placement_;
    AdvertListener* viewer_ = nullptr;
    AdvertListener* initListener_ = nullptr;
};

}  // namespace platform
