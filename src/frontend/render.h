// Draws the scene tree; offscreen into a PNG for the driver's shot.
#pragma once

#include <string>

#include "engine/world.h"

namespace frontend {

// At width by height pixels, or the device's size when either is 0.
bool renderToPng(engine::World& world, const std::string& file, std::string& error, int width = 0,
                 int height = 0);

}  // namespace frontend

// renderToPng under a plain name, for a program that opens the renderer as a module.
extern "C" bool kitchoraRenderToPng(engine::World& world, const std::string& file, std::string& error,
                                    int width, int height);
