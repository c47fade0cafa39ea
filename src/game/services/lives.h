// Lives: the map's out-of-lives popup (lives for gems, a life for a video with its cool-down, then the
// level the player had tapped), the level-lost popup of a level scene, and the map's flying heart.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/text.h"
#include "game/state/keys.h"

namespace game {

enum class Mode;

namespace lives {
inline constexpr std::string_view kVideoCooldown = keys::kVideoForHeart.running;
inline constexpr std::string_view kVideoStart = keys::kVideoForHeart.start;
inline constexpr std::string_view kVideoEnd = keys::kVideoForHeart.end;
inline constexpr int kLivesPrice = 5;
inline constexpr std::string_view kTutorialSubHeart = "TutorialSubHeart";
// The life video's cool-down in minutes: shorter with the heart boost.
[[nodiscard]] int videoCooldownMinutes();
// Lives when full: 5 with the heart boost, 3 without.
[[nodiscard]] int fullLives();
// "mm:ss" of a span in seconds (a negative span reads 00:00).
[[nodiscard]] std::string minutesSeconds(double seconds);
// "hh:mm:ss" in whole hours (a 28-hour wait reads 28:00:00; a negative span 00:00:00).
[[nodiscard]] std::string hoursMinutesSeconds(double seconds);
// Seconds left of a cool-down kept as a start and an end moment (missing keys read as 1899); never more
// than its length: a clock set back before the start restarts both moments from now.
[[nodiscard]] double cooldownSecondsLeft(std::string_view startKey, std::string_view endKey);
}  // namespace lives

// A rewarded video's cool-down in the store: started now for `minutes` (the end moment returned), its
// seconds left (negative once over), and its end, which deletes the flag and both moments.
namespace cooldown {
double start(const keys::VideoCooldown& video, double minutes);
[[nodiscard]] double secondsLeft(const keys::VideoCooldown& video);
void expire(const keys::VideoCooldown& video);
}  // namespace cooldown

class BuyHeart : public engine::Component {
  public:
    static inline engine::Ref<BuyHeart> intance;
    // ---- Scene values ----
    engine::Ref<engine::Object> gemPopup, timePopup, RewardHeartPopUp, _levelScreenOpen;
    engine::Ref<engine::Text> TimeWatchAdsForHeart, content;
    // How many lives the player holds, and when the next one comes.
    engine::Ref<engine::Text> lifeCount, nextLife;
    engine::Ref<engine::Object> watchVideoForHeart, buyButton, closeButton;
    // Buttons elsewhere on the map that open this popup (the top bar's lives).
    engine::Ref<engine::Object> openButton;

    // ---- Working values ----
    double timeToWatchNextAd = 0;
    double timeLeft = 0;

    void Buy1Heart();
    void watchAndPlay();
    void RewardCallBack();
    void ClosedPopup();
    void showLevel(int levelID);
    void Open();

    void onCreate() override;
    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "BuyHeart"; }

  private:
    void afterClose();
    void cooldownTick();
    void showLives();
    int shownLives_ = -1, shownSeconds_ = -2;
};

// Opens the out-of-lives popup when a level is tapped without lives (the level button raises the flag).
class NoHeartPopupOpener : public engine::Component {
  public:
    engine::Ref<engine::Object> popup;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "NoHeartPopupOpener"; }

  private:
    bool seen_ = false;
};

class LostHeart : public engine::Component {
  public:
    static inline engine::Ref<LostHeart> intance;
    engine::Ref<engine::Object> popUpGem, curLevel, backButton, buyButton, closeButton;
    // Opened from the pause popup, with lives left, it asks whether to leave: its message says what
    // leaving costs and these two buttons answer (quit, keep playing) instead of refill and map.
    engine::Ref<engine::Object> message, heart, quitButton, keepButton;
    std::string loadingOverlay;

    void BackMap();
    void BuyHeart();
    void ClosedPopUp();

    void onCreate() override;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "LostHeart"; }
};

class HeartControl : public engine::Component {
  public:
    static inline bool isHeartAnimation = false;
    engine::Ref<engine::Object> heartAnimation;

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "HeartControl"; }
};

}  // namespace game
