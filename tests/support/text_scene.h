// A scene built from layout text, shared by the fixtures that load a few objects and components without a
// layout file: the children of a root named "Root" at 1920x1080, given as one JSON list body. The scene
// number is registered once and loaded again on every call, each call one more start of the scene.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "game/layout/layout.h"
#include "game/layout/layout_build.h"

namespace testing_support {

class TextScene {
  public:
    // Parses `children` under the root and loads the scene `number` (named `sceneName`) in `world`;
    // a layout error fails the test with its place.
    void load(engine::World& world, game::layout::ComponentRegistry& registry, int number,
              const std::string& sceneName, const std::string& fileName, const std::string& children) {
        text_ = R"({"name": "Root", "size": [1920, 1080], "children": [)" + children + "]}";
        auto parsed = game::layout::LayoutLoader().parse(fileName, text_);
        ASSERT_TRUE(parsed.ok()) << parsed.error->describe();
        layout_ = std::move(*parsed.layout);
        if (!world.scenes().byNumber(number))
            world.scenes().add(number, sceneName, [this, &registry](engine::Object& root) {
                game::layout::buildLayout(layout_, root, registry);
            });
        ASSERT_TRUE(world.loadSceneNow(number));
        world.frames(1);
    }

  private:
    std::string text_;
    game::layout::Layout layout_;
};

}  // namespace testing_support
