// Offscreen rendering into a PNG with SDL's software renderer; no display needed.
#include "frontend/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "frontend/paths.h"
#include "frontend/renderer.h"

namespace frontend {

// Draws one frame of the world into a surface in memory and saves it as a PNG. The size is settled
// first, then a software renderer bound to the surface draws, and the pixels are saved once it is
// gone. A false result comes with its reason in `error`.
bool renderToPng(engine::World& world, const std::string& file, std::string& error, int width, int height) {
    const bool asked = width > 0 && height > 0;
    const int w = std::clamp(asked ? width : world.device().screenWidth(), 16, 8192);
    const int h = std::clamp(asked ? height : world.device().screenHeight(), 16, 8192);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("no surface: ") + SDL_GetError();
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
        {
            // This inner scope ends the Renderer before SDL_DestroyRenderer, since its destructor
            // destroys textures made with r.
            Renderer renderer(r, dataDir());
            renderer.draw(world, w, h);
            // SDL may queue draw calls; the flush runs them into the surface's pixels.
            SDL_RenderFlush(r);
        }
        SDL_DestroyRenderer(r);
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
        if (!ok) error = std::string("cannot write ") + file + ": " + IMG_GetError();
    } else {
        error = std::string("no software renderer: ") + SDL_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace frontend

bool kitchoraRenderToPng(engine::World& world, const std::string& file, std::string& error, int width,
                         int height) {
    return frontend::renderToPng(world, file, error, width, height);
}
