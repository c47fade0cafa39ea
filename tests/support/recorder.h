// A component that writes every callback it gets into a shared list, for lifecycle tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace testing_support {

class Recorder : public engine::Component {
  public:
    Recorder(std::vector<std::string>& events, std::string tag) : events_(events), tag_(std::move(tag)) {}

    void onCreate() override { note("create"); }
    void onShow() override { note("show"); }
    void onHide() override { note("hide"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        ++frames;
        if (onFrameHook) onFrameHook();
    }
    void onDestroy() override { note("destroy"); }

    int frames = 0;
    std::function<void()> onFrameHook;

  private:
    void note(const char* what) { events_.push_back(tag_ + ":" + what); }
    std::vector<std::string>& events_;
    std::string tag_;
};

}  // namespace testing_support
