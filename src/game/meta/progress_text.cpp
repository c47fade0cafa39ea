// The shared progress line.
#include "game/meta/progress_text.h"

#include "engine/text.h"
#include "platform/numbers.h"

namespace game::meta {

// Formats both numbers into one line; the caller decides when the finished word applies, as the
// numbers are not compared here.
std::string progressText(float value, float goal, bool finished) {
    std::string line = platform::formatNumber(value) + " / " + platform::formatNumber(goal);
    if (finished) line = engine::Text::localized("UI.Words.Finished") + "   " + line;
    return line;
}

}  // namespace game::meta
