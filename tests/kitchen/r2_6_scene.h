// The burrito kitchen as a test fixture: a fresh state and kitchen per test.
#pragma once

#include <gtest/gtest.h>

#include "kitchen/r2_6_kitchen.h"

namespace kitchen_test {

class KitchenTest : public ::testing::Test, public BurritoKitchen {
  protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }
    game::GameManage& build(int r) {
        game::GameManage& out = BurritoKitchen::build(r);
        EXPECT_TRUE(loaded);
        return out;
    }
};

}  // namespace kitchen_test
