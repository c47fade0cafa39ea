// kitchora: the game in a desktop window.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Kitchora needs a display to open its window: %s\n", SDL_GetError());
        return 1;
    }
    std::puts("The window is not built yet.");
    SDL_Quit();
    return 0;
}
