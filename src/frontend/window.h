// The desktop window: events to engine input, the frame loop at the display rate, full screen toggle.
#pragma once

#include "game/app.h"

namespace frontend {

// Whether a real display is there; says so on stderr when not. Call it before anything is saved.
bool checkDisplay();

// Runs until the window closes; returns the process exit code (non-zero when no window could open).
int runWindow(game::App& app);

}  // namespace frontend
