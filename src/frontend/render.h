// Draws the scene tree; offscreen into a PNG for the driver's shot.
#pragma once

#include <string>

#include "engine/world.h"

namespace frontend {

bool renderToPng(engine::World& world, const std::string& file, std::string& error);

}  // namespace frontend
