// The recording game services.
#include "platform/game_services.h"

#include <cstdio>

namespace platform {

// Records a progress report as text; %g drops trailing zeros, so 100.0 is kept as "100".
void RecordingGameServices::reportProgress(std::string_view id, double percent) {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", percent);
    calls.push_back("progress " + std::string(id) + " " + amount);
}

}  // namespace platform
