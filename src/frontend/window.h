// The desktop window: events to engine input, the frame loop at the display rate, full screen toggle.
#pragma once

#include "frontend/renderer.h"
#include "game/app.h"

struct SDL_Window;
struct SDL_Renderer;

namespace frontend {

// Whether a real display is there; says so on stderr when not. Call it before anything is saved.
bool checkDisplay();

// The window and its renderer, opened before the game is made so the two can be made at once; closes
// them (and SDL) when it goes.
class OpenWindow {
  public:
    // Says on stderr why when no window could open; the result is then empty.
    static OpenWindow open();
    OpenWindow() = default;
    OpenWindow(OpenWindow&& other) noexcept;
    OpenWindow& operator=(OpenWindow&& other) noexcept;
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;
    ~OpenWindow();
    explicit operator bool() const noexcept { return window_ && renderer_; }
    [[nodiscard]] SDL_Window* window() const noexcept { return window_; }
    [[nodiscard]] SDL_Renderer* renderer() const noexcept { return renderer_; }

  private:
    void close() noexcept;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool started_ = false;  // SDL was started for it, and ends with it
};

// Runs the game in the window until it closes, drawn with the renderer's tables; returns the process
// exit code.
int runWindow(game::App& app, OpenWindow& opened, Renderer::Tables tables);

}  // namespace frontend
