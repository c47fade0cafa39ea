// The progress line of achievements and daily tasks: "3 / 10", or the finished word, three spaces and
// the same numbers once the goal is reached.
#pragma once

#include <string>

namespace game::meta {

[[nodiscard]] std::string progressText(float value, float goal, bool finished);

}  // namespace game::meta
