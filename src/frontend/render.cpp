// Offscreen rendering (not built yet).
#include "frontend/render.h"

namespace frontend {

bool renderToPng(engine::World&, const std::string&, std::string& error) {
    error = "rendering is not built yet";
    return false;
}

}  // namespace frontend
