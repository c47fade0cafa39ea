// The later kitchen as a test fixture: a fresh state and kitchen per test.
#pragma once

#include "kitchen/later_kitchen.h"
#include "kitchen/r2_6_scene.h"

namespace later_test {

using LaterTest = kitchen_test::FreshKitchenTest<LaterKitchen>;

}  // namespace later_test
