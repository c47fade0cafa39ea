// The stand-in video's overlay.
#include "game/services/video_overlay.h"

#include <cmath>
#include <cstdio>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/layout/layout_build.h"
#include "game/state/sound.h"

namespace game {

void VideoOverlay::onStart() {
    // The starting x is kept before the picture first moves, because onFrame places it relative to
    // this point.
    if (engine::Object* p = picture.get()) pictureHomeX_ = p->localPosition.x;
    if (auto* button = closeButton ? closeButton->get<engine::Button>() : nullptr)
        button->addListener([self = engine::Ref<VideoOverlay>(this)] {
            if (VideoOverlay* o = self.get()) o->Close();
        });
    if (screen) screen->setActive(false);
}

void VideoOverlay::Close() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
    // Hiding is left to onFrame, which finds the video no longer playing and takes the screen
    // down.
    if (video) video->close();
}

void VideoOverlay::onFrame() {
    const bool playing = video && video->playing();
    // Real seconds: the level is paused (time scale 0) behind the offers that ask for a video.
    if (playing) video->advance(world().time().unscaledDeltaTime);
    // Asked again because advance may just have ended the video; the screen then hides in this
    // same frame.
    const bool show = video && video->playing();
    if (screen && screen->activeSelf() != show) {
        screen->setActive(show);
        // Moved to the end of its siblings once per opening, so it draws over those added since
        // the last video.
        if (show) object().setAsLastSibling();
    }
    if (!show) return;
    // A length of zero would make the division below fail, so 1 stands in for it.
    const float length = video->length() > 0 ? video->length() : 1;
    // With 7.5 s left of 30, done is 0.75: the countdown reads "0:08" and, with the default
    // travel, the picture stands 450 from its home.
    const float done = 1 - video->secondsLeft() / length;
    if (engine::Text* t = countdown.get()) {
        char text[16];
        std::snprintf(text, sizeof text, "0:%02d", static_cast<int>(std::ceil(video->secondsLeft())));
        if (t->text != text) t->text = text;
    }
    if (engine::Image* bar = progress.get()) bar->setFill(done);
    if (engine::Object* p = picture.get()) p->localPosition.x = pictureHomeX_ + pictureTravel * done;
}

std::string VideoOverlay::describe() const {
    if (!video || !video->playing()) return "no video";
    char line[48];
    std::snprintf(line, sizeof line, "playing %.1fs left", video->secondsLeft());
    return line;
}

void addVideoOverlay(engine::Object& holder, platform::StandInAdverts& video) {
    const auto stats = layout::buildLayoutFile(layout::LayoutLoader(), "shared/video_overlay.json", holder);
    auto* overlay = stats.root ? stats.root->get<VideoOverlay>() : nullptr;
    if (!overlay) {
        engine::log::warn("the video overlay did not build; videos play without a picture");
        // A bare overlay draws nothing, but its onFrame still advances the video, so it can run to
        // its end.
        overlay = &holder.add<VideoOverlay>();
    }
    overlay->video = &video;
}

}  // namespace game
