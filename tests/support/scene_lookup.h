// Finding objects and components of a loaded scene by path, failing the test (and stopping it) when one
// is missing.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/world.h"

namespace testing_support {

inline engine::Object& objectAt(const engine::World& world, const std::string& path) {
    engine::Object* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

template <class T>
T& componentAt(const engine::World& world, const std::string& path) {
    T* t = objectAt(world, path).get<T>();
    EXPECT_NE(t, nullptr) << path;
    if (!t) throw std::runtime_error("no component on " + path);
    return *t;
}

}  // namespace testing_support
