// Outward-facing extras: the newsletter button (once, then hidden for good), the cross-promotion counter
// (the popup on every 50th start of its screen, every 60th on Amazon, until a link was followed), the
// popup itself with its cycling screenshot, and the share hook of the win screen, which does nothing.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"

namespace game {

class SubscribeNewsletter : public engine::Component {
  public:
    engine::Ref<engine::Object> reward;  // shown after the tap; may be absent

    void onShow() override { CheckVisible(); }
    void CheckVisible();
    void SubscribeToNewsletter();
    [[nodiscard]] const char* typeName() const override { return "SubscribeNewsletter"; }
};

class showCrossPromo : public engine::Component {
  public:
    engine::Ref<engine::Object> popup;
    bool crossPromo = true;

    void onStart() override;
    // Counts this start ("myCrossy" + 1) and shows the popup when the count calls for it.
    void CrossPromo(int myCrossy);
    [[nodiscard]] static bool ShowCrosspromoCondition(int myCrossy);
    [[nodiscard]] const char* typeName() const override { return "showCrossPromo"; }
};

class MyCrossPromote : public engine::Component {
  public:
    engine::Ref<engine::Image> screenshot, icon;
    int idGame = 1;
    int frameCounter = 0;
    std::string path;
    static constexpr float kFramePeriod = 2;
    static constexpr int kFrames = 3;

    void onShow() override;
    void ClickOnLink();
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "MyCrossPromote"; }

  private:
    void nextFrame();
    engine::Routine cycle();
};

class FacebookScript : public engine::Component {
  public:
    // Receives the level and its coins; no post is made.
    void FacebookSharefeed(int /*lvl*/, int /*score*/) {}
    [[nodiscard]] const char* typeName() const override { return "FacebookScript"; }
};

}  // namespace game
