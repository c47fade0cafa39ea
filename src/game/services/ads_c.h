// The one rewarded-video controller, kept across scenes: the gated start-up of the advert service, the
// video a reward button asks for, and the reward of its kind once the video has been watched to the end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/random.h"
#include "platform/adverts.h"

namespace game {

namespace ads {
// The advert service the game shows its videos through; null: none (every show is unsupported).
void bind(platform::Adverts* service);
[[nodiscard]] platform::Adverts& service();

inline constexpr std::string_view kPlacement = "rewardedVideo";
// Build settings: the advert game identifier and the test mode the controller starts the service in.
inline constexpr std::string_view kGameId = "kitchora-desktop";
inline constexpr bool kTestMode = false;

// The video reward kinds.
inline constexpr std::string_view kFree1Gem = "free1gem";
inline constexpr std::string_view kFree2Gem = "free2gem";
inline constexpr std::string_view kDoubleEarnings = "freeDoubleEarnings";
inline constexpr std::string_view kFree100Coins = "free100coins";
inline constexpr std::string_view kOneHeart = "1heart";
inline constexpr std::string_view kCupcakesSkip1Hour = "CupcakesSkip1HourEarnings";
// The continue offer's free purchase (three more customers or 30 more seconds).
inline constexpr std::string_view kFreeContinue = "freeContinue";

// An advert listener that writes the service's news as debug lines; the show's end is its owner's.
class LoggingListener : public platform::AdvertListener {
  public:
    void onInitializationComplete() override;
    void onInitializationFailed(platform::AdvertError error, std::string_view message) override;
    void onAdLoaded(std::string_view placement) override;
    void onAdFailedToLoad(std::string_view placement, platform::AdvertError error,
                          std::string_view message) override;
    void onShowFailure(std::string_view placement, platform::AdvertError error,
                       std::string_view message) override;
    void onShowStart(std::string_view placement) override;
    void onShowClick(std::string_view placement) override;
    void onShowComplete(std::string_view placement, platform::AdvertCompletion state) override;
};

// The start-up draw: from level 10 on, above 3072 MB, one start in five.
[[nodiscard]] bool startupGate(int levels, int memoryMB, engine::Random& random);
// A reward target of the kind exists now (the screens that pay the kinds register themselves).
[[nodiscard]] bool hasTarget(std::string_view kind);
}  // namespace ads

class AdsC : public engine::Component, public ads::LoggingListener {
  public:
    static inline engine::Ref<AdsC> instance;
    static inline std::string adsFree;
    static inline float RestLifeTimer = 0;
    static inline std::string DateOfExit;
    static inline int lifes = 0;

    // Asks for the video of the kind in adsFree; `done` hears once whether it was granted. Only a video
    // watched to the end grants; closed early, failed or unsupported, nothing is granted and watchAds
    // is cleared so the buttons come back.
    void showReward(std::function<void(bool rewarded)> done = {});
    // Grants the kind, when its target exists.
    void ActualShowRewardAfter(std::string_view kind);
    void showAds() {}
    void showCrossPromo() {}
    void RestoreLifes();
    // The app goes to the background (true) or comes back (false); and quits.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    [[nodiscard]] bool videoPending() const noexcept { return pending_; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "AdsC"; }

    void onShowFailure(std::string_view placement, platform::AdvertError error,
                       std::string_view message) override;
    void onShowComplete(std::string_view placement, platform::AdvertCompletion state) override;

  private:
    void writeExit();
    void finish(bool rewarded);
    bool duplicate_ = false;
    bool pending_ = false;
    std::string pendingKind_;
    std::function<void(bool)> done_;
};

// Puts the controller and the stand-in video's overlay on one object kept across scenes.
void createAdvertController(engine::World& world, platform::StandInAdverts* standIn);

}  // namespace game
