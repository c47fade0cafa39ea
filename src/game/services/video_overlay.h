// The stand-in video's overlay: over every scene while the desktop's stand-in advert plays, a picture
// that moves, the seconds left and a bar, and a close button that ends the video early (no reward).
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/text.h"
#include "platform/adverts.h"

namespace game {

class VideoOverlay : public engine::Component {
  public:
    // ---- Scene values ----
    engine::Ref<engine::Object> screen;  // shown while a video plays
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Object> picture;  // crosses the screen once per video
    engine::Ref<engine::Object> closeButton;
    float pictureTravel = 600;

    // The video it draws; none: the overlay stays hidden.
    platform::StandInAdverts* video = nullptr;

    void Close();

    void onStart() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "VideoOverlay"; }

  private:
    float pictureHomeX_ = 0;
};

// Builds the overlay's layout under holder and points it at the video.
void addVideoOverlay(engine::Object& holder, platform::StandInAdverts& video);

}  // namespace game
