// A later-kitchen layout from text, built with the later kitchen's factories only: every object and
// component must build.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/world.h"
#include "game/kitchen/later/later_layout.h"
#include "game/layout/layout_build.h"

namespace later_test {

inline void buildLaterLayout(engine::World& world, std::string_view text) {
    game::layout::ComponentRegistry registry;
    game::registerLaterKitchenComponents(registry);
    const auto loaded = game::layout::LayoutLoader().parse("kitchen.json", text);
    ASSERT_TRUE(loaded.ok());
    const auto stats = game::layout::buildLayout(*loaded.layout, world.sceneRoot(), registry);
    EXPECT_EQ(stats.failed, 0);
    EXPECT_EQ(stats.skipped, 0);
}

}  // namespace later_test
