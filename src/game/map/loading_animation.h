// The loading overlay that a scene change puts over the screen: a fading "Loading..." word, a fill
// bar with its percentage, a disk sliding in and pictures dropping in one after another.
#pragma once

#include <vector>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"

namespace game {

class LoadingAnimation : public engine::Component {
  public:
    // ---- Scene values ----
    std::vector<engine::Ref<engine::Object>> item;
    engine::Ref<engine::Object> disk;
    engine::Ref<engine::Image> slider;
    engine::Ref<engine::Object> sliderText;
    // The percentage has its own element, so the fading word never overwrites it.
    engine::Ref<engine::Object> percentText;
    float timeLoad = 1;
    // Starts beginAnimLoading each time the overlay is shown.
    bool animateOnShow = false;

    // Taken from sliderText every frame.
    engine::Ref<engine::Text> loadingTxt;

    static constexpr const char* kSound = "Music/loading_screen";
    static constexpr const char* kWordKey = "UI.Loading.Word";
    static constexpr const char* kFireworkPath = "Canvas/Firework";
    static constexpr int kLevelChildrenHidden = 10;
    static constexpr float kSliderEnd = 0.97f;
    static constexpr float kRepeat = 3;
    static constexpr float kSlideTime = 0.4f;
    static constexpr float kDiskStartX = -1000;
    static constexpr float kItemStartY = 600;
    static constexpr float kFirstDrop = 0.5f, kDropGap = 0.2f;

    void beginAnimLoading();
    void animSlider();
    void changeVals(float val);
    void Animation();
    void completeAnimation() {}

    void onCreate() override;
    void onShow() override;
    void onHide() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "LoadingAnimation"; }

  private:
    // Resting places, taken once so a reused overlay never drifts.
    float diskHomeX_ = 0;
    std::vector<float> itemHomeY_;
};

// Registers the overlay's pool template (kLoadingOverlayTemplate).
void registerLoadingOverlay(engine::World& world);

}  // namespace game
