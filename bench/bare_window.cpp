// The reference for the window's cost: a bare SDL window of the game's size that clears and presents
// every frame, paced as the game's loop is, counting its frames as the game does. With
// KITCHORA_START_STATS=FILE it writes the steady clock's milliseconds at its tenth present there, the
// reference for how long the game's window takes to show its title.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

// Setup runs once. Each pass of the loop then polls events, clears, presents, counts the frame,
// writes a stats file if one is due, and sleeps away what is left of the frame. A failed setup
// returns 2, a quit event leads to 0.
int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* sdl =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    // The fallback needs a window. If the window itself failed, the renderer stays null as well,
    // so the one check below covers both failures.
    if (window && !sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    const char* statsFile = SDL_getenv("KITCHORA_FRAME_STATS");
    // An unset variable becomes an empty string, which switches that file's writing off in the
    // loop.
    const std::string stats = statsFile ? statsFile : "";
    const char* startFile = SDL_getenv("KITCHORA_START_STATS");
    const std::string startStats = startFile ? startFile : "";
    constexpr unsigned long long kStartPresents = 10;
    SDL_DisplayMode mode{};
    // A failed query or a rate of 0 falls back to 60, and the result is held between 30 and 240:
    // 144 stays 144, 360 becomes 240.
    const int hz = std::clamp(
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60, 30, 240);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    unsigned long long frames = 0;
    Uint64 written = 0;
    for (bool running = true; running;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(sdl, 46, 42, 58, 255);
        SDL_RenderClear(sdl);
        SDL_RenderPresent(sdl);
        ++frames;
        if (frames == kStartPresents && !startStats.empty()) {
            // This is time since the steady clock's own epoch, not since the program began, so it
            // means something only against another reading of the same clock.
            const auto ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            // The text goes to a side file that is renamed only after a successful close, so a
            // reader of the final name does not meet a half-written line.
            const std::string part = startStats + ".part";
            if (std::FILE* f = std::fopen(part.c_str(), "w")) {
                std::fprintf(f, "title %.3f frames %llu presents %llu\n", ms, frames, frames);
                if (std::fclose(f) == 0) std::rename(part.c_str(), startStats.c_str());
            }
        }
        // The ticks count from SDL's start and `written` begins at 0, so the first write comes
        // about a second in. The counts are running totals, not per second.
        if (const Uint64 now = SDL_GetTicks64(); !stats.empty() && now - written >= 1000) {
            written = now;
            const std::string part = stats + ".part";
            if (std::FILE* f = std::fopen(part.c_str(), "w")) {
                std::fprintf(f, "frames %llu presents %llu ms %llu\n", frames, frames,
                             (unsigned long long)now);
                if (std::fclose(f) == 0) std::rename(part.c_str(), stats.c_str());
            }
        }
        // At 60 Hz a frame has 16.67 ms; if 4 ms are used, 12.67 remain and the cast cuts that to
        // a 12 ms delay. Time blocked in the present counts as used, so a present that waits for
        // vsync leaves little to sleep.
        const double wait = 1.0 / hz - double(SDL_GetPerformanceCounter() - start) / double(freq);
        if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
