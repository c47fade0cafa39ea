// A whole game over a memory store, booted or not, with small helpers to press buttons and run time.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/world.h"
#include "game/app.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace shell_test {

class Shell : public ::testing::Test {
  protected:
    game::App app{platform::makeMemoryStore()};
    engine::World& w = app.world();
    platform::Store& store = app.store();

    // Opens the title at once, as the boot scene would.
    void openTitle() { ASSERT_TRUE(w.loadSceneNow(1)); }

    void press(std::string_view name) {
        engine::Object* o = w.findShown(name);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->get<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    void run(double seconds) { w.advance(seconds); }

    [[nodiscard]] int plays(std::string_view clip) {
        auto* rec = w.audio().recording();
        return rec ? rec->count("play", clip) : -1;
    }
};

}  // namespace shell_test
