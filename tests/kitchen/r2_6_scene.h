// The headless kitchens as test fixtures: a fresh state and kitchen per test.
#pragma once

#include <gtest/gtest.h>

#include "kitchen/r2_6_kitchen.h"

namespace kitchen_test {

template <class Kitchen>
class FreshKitchenTest : public ::testing::Test, public Kitchen {
  protected:
    void SetUp() override { this->start(); }
    void TearDown() override { this->stop(); }
};

class KitchenTest : public FreshKitchenTest<BurritoKitchen> {
  protected:
    game::GameManage& build(int r) {
        game::GameManage& out = BurritoKitchen::build(r);
        EXPECT_TRUE(loaded);
        return out;
    }
};

}  // namespace kitchen_test
