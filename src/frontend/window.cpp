// SDL window loop. Pointer coordinates are converted to renderer pixels, which the camera maps to the scene.
#include "frontend/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/log.h"
#include "frontend/paths.h"
#include "frontend/renderer.h"
#include "frontend/sdl_audio.h"
#include "game/map/scene_numbers.h"
#include "game/map/shell_services.h"
#include "game/services/ads_c.h"

namespace frontend {
namespace {

constexpr float kMaxFrame = 0.1f;  // longer frames (a drag of the window, a breakpoint) are cut short

class WindowDevice final : public engine::Device {
  public:
    int width = 1280, height = 720;
    [[nodiscard]] int screenWidth() const override { return width; }
    [[nodiscard]] int screenHeight() const override { return height; }
    [[nodiscard]] float dpi() const override {
        float d = 96;
        return SDL_GetDisplayDPI(0, &d, nullptr, nullptr) == 0 ? d : 96.0f;
    }
    [[nodiscard]] int memoryMB() const override { return SDL_GetSystemRAM(); }
    [[nodiscard]] std::string model() const override { return "Desktop"; }
};

// The window as the settings see it: full screen, a size, the display's native size, quitting.
class SdlWindowControl final : public game::WindowControl {
  public:
    SdlWindowControl(SDL_Window* window, bool& running) : window_(window), running_(running) {}
    [[nodiscard]] bool isFullScreen() const override {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    void setFullScreen() override { SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP); }
    void setWindowed(int width, int height) override {
        SDL_SetWindowFullscreen(window_, 0);
        if (width > 0 && height > 0) {
            SDL_SetWindowSize(window_, width, height);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    [[nodiscard]] int nativeWidth() const override { return display().w; }
    [[nodiscard]] int nativeHeight() const override { return display().h; }
    [[nodiscard]] int windowWidth() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return w;
    }
    void quit() override { running_ = false; }

  private:
    [[nodiscard]] SDL_DisplayMode display() const {
        SDL_DisplayMode mode{};
        const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDesktopDisplayMode(index, &mode) != 0) mode.w = mode.h = 0;
        return mode;
    }
    SDL_Window* window_;
    bool& running_;
};

// Downloaded pictures decoded by the window's art.
class WindowPictures final : public game::PictureFiles {
  public:
    explicit WindowPictures(Art& art) : art_(art) {}
    bool adopt(std::string_view sprite, const std::filesystem::path& file) override {
        return art_.adoptFile(sprite, file);
    }

  private:
    Art& art_;
};

struct Loop {
    SDL_Window* window;
    SDL_Renderer* sdl;
    engine::World& world;
    WindowDevice& device;
    std::map<SDL_FingerID, int> fingers;
    bool running = true;

    engine::Vec2 toPixels(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return {float(x) * float(device.width) / float(std::max(ww, 1)),
                float(y) * float(device.height) / float(std::max(wh, 1))};
    }

    int fingerId(SDL_FingerID f, bool create) {
        if (auto it = fingers.find(f); it != fingers.end()) return it->second;
        if (!create) return -1;
        int id = 1;
        while (std::any_of(fingers.begin(), fingers.end(), [&](auto& p) { return p.second == id; })) ++id;
        return fingers[f] = std::min(id, 9);
    }

    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void handle(const SDL_Event& e) {
        engine::Input& in = world.input();
        switch (e.type) {
            case SDL_QUIT:
                // The advert controller keeps the lives and the moment of leaving.
                if (game::AdsC* ads = game::AdsC::instance.get()) ads->OnApplicationQuit();
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (game::AdsC* ads = game::AdsC::instance.get()) {
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) ads->OnApplicationPause(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) ads->OnApplicationPause(false);
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    if (!e.key.repeat) toggleFullscreen();
                } else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                    in.keyDown(engine::Key::Back);
                } else if (k == SDLK_SPACE) {
                    in.keyDown(engine::Key::Space);
                } else if (k == SDLK_r) {
                    in.keyDown(engine::Key::R);
                } else if (k == SDLK_BACKSPACE) {
                    if (auto* f = engine::InputField::focusedField(world)) f->backspace();
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (auto* f = engine::InputField::focusedField(world)) f->type(e.text.text);
                break;
            // Touch arrives twice, as fingers and as a made-up mouse; the fingers are the ones kept.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.pointerDown(toPixels(e.button.x, e.button.y), 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.pointerUp(toPixels(e.button.x, e.button.y), 0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) in.pointerMove(toPixels(e.motion.x, e.motion.y), 0);
                break;
            case SDL_FINGERDOWN:
                in.pointerDown({e.tfinger.x * device.width, e.tfinger.y * device.height},
                               fingerId(e.tfinger.fingerId, true));
                break;
            case SDL_FINGERMOTION:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0)
                    in.pointerMove({e.tfinger.x * device.width, e.tfinger.y * device.height}, id);
                break;
            case SDL_FINGERUP:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0) {
                    in.pointerUp({e.tfinger.x * device.width, e.tfinger.y * device.height}, id);
                    fingers.erase(e.tfinger.fingerId);
                }
                break;
            default:
                break;
        }
    }
};

// Whether the window is drawn by a software GL, which copies its back buffer out on every swap and so
// keeps it whole from one frame to the next: changes can be drawn straight into it.
bool softwareGl(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name || std::string_view(info.name) != "opengl")
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (gl.find(soft) != std::string_view::npos) return true;
    return false;
}

// The window's own frame counter: with KITCHORA_FRAME_STATS=FILE it keeps in FILE, once a second, the
// frames run and presented since the window opened, for measuring what a screen costs.
class FrameStats {
  public:
    FrameStats() {
        const char* file = SDL_getenv("KITCHORA_FRAME_STATS");
        if (file && *file) file_ = file;
    }
    void count(bool presented) {
        if (file_.empty()) return;
        ++frames_;
        if (presented) ++presents_;
        const Uint64 now = SDL_GetTicks64();
        if (now - written_ < 1000) return;
        written_ = now;
        // Written beside and renamed over, so a reader never sees half a line.
        const std::string part = file_ + ".part";
        if (std::FILE* f = std::fopen(part.c_str(), "w")) {
            std::fprintf(f, "frames %llu presents %llu ms %llu\n", (unsigned long long)frames_,
                         (unsigned long long)presents_, (unsigned long long)now);
            const bool ok = std::fclose(f) == 0;
            if (ok) std::rename(part.c_str(), file_.c_str());
        }
    }

  private:
    std::string file_;
    unsigned long long frames_ = 0, presents_ = 0;
    Uint64 written_ = 0;
};

// With KITCHORA_START_STATS=FILE the window writes FILE once, at the first present that shows the title
// ready (its scene built, nothing loading, its Play button shown): the steady clock's milliseconds then
// and the frames and presents it took, for measuring how long the game takes to start.
class StartStats {
  public:
    StartStats() {
        const char* file = SDL_getenv("KITCHORA_START_STATS");
        if (file && *file) file_ = file;
    }
    void count(const engine::World& world, bool presented) {
        if (file_.empty() || written_) return;
        ++frames_;
        if (!presented) return;
        ++presents_;
        if (world.activeSceneName() != "Title" || world.loading()) return;
        const engine::Object* play = world.find("Canvas/Play");
        if (!play || !play->activeInHierarchy()) return;
        written_ = true;
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        const std::string part = file_ + ".part";
        if (std::FILE* f = std::fopen(part.c_str(), "w")) {
            std::fprintf(f, "title %.3f frames %llu presents %llu\n", ms, (unsigned long long)frames_,
                         (unsigned long long)presents_);
            if (std::fclose(f) == 0) std::rename(part.c_str(), file_.c_str());
        }
    }

  private:
    std::string file_;
    unsigned long long frames_ = 0, presents_ = 0;
    bool written_ = false;
};

// The loading of the title at start: while the boot scene loads it, a step a frame, frames need not wait
// for the display.
class StartLoading {
  public:
    // Whether this frame belongs to the start's loading; never again once it is over, or once it has
    // run far longer than the title's loading does (a load waiting on something else is paced as
    // always, and spins no core).
    bool loading(const engine::World& world, Uint64 now, Uint64 freq) {
        if (over_) return false;
        if (!began_) began_ = now;
        ++frames_;
        over_ = world.activeSceneNumber() != game::scenes::kBoot || !world.loading() ||
                frames_ > kMostFrames || double(now - began_) / double(freq) > kLongest;
        return !over_;
    }
    // Whether the loading screen is shown on this frame: the first one, then every kShowEvery seconds.
    bool showNow(Uint64 now, Uint64 freq) {
        if (shown_ && double(now - shown_) / double(freq) < kShowEvery) return false;
        shown_ = now;
        return true;
    }

  private:
    static constexpr double kShowEvery = 0.1, kLongest = 2;
    static constexpr int kMostFrames = 120;
    Uint64 began_ = 0, shown_ = 0;
    int frames_ = 0;
    bool over_ = false;
};

}  // namespace

// Asked before SDL starts: probing for a display that is not there makes the system libraries print
// their own complaints before ours.
bool displayNamed() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    return (x11 && *x11) || (wayland && *wayland && runtime && *runtime);
}

bool checkDisplay() {
    if (!displayNamed()) {
        std::fprintf(stderr,
                     "Kitchora needs a display to open its window, and none was found.\n"
                     "Run it on a desktop, or use kitchora_headless without one.\n");
        return false;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "Kitchora needs a display to open its window (%s).\n"
                     "Run it on a desktop, or use kitchora_headless without one.\n",
                     SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window there helps nobody.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        std::fprintf(stderr,
                     "Kitchora needs a display to open its window, and none was found.\n"
                     "Run it on a desktop, or use kitchora_headless without one.\n");
        SDL_Quit();
        return false;
    }
    return true;
}

OpenWindow OpenWindow::open() {
    OpenWindow opened;
    if (!checkDisplay()) return opened;
    opened.started_ = true;
    opened.window_ = SDL_CreateWindow("Kitchora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!opened.window_) {
        std::fprintf(stderr, "Kitchora could not open its window: %s\n", SDL_GetError());
        opened.close();
        return opened;
    }
    opened.renderer_ =
        SDL_CreateRenderer(opened.window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!opened.renderer_) opened.renderer_ = SDL_CreateRenderer(opened.window_, -1, SDL_RENDERER_SOFTWARE);
    if (!opened.renderer_) {
        std::fprintf(stderr, "Kitchora could not draw in its window: %s\n", SDL_GetError());
        opened.close();
    }
    return opened;
}

OpenWindow::OpenWindow(OpenWindow&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      renderer_(std::exchange(other.renderer_, nullptr)),
      started_(std::exchange(other.started_, false)) {}

OpenWindow& OpenWindow::operator=(OpenWindow&& other) noexcept {
    if (this != &other) {
        close();
        window_ = std::exchange(other.window_, nullptr);
        renderer_ = std::exchange(other.renderer_, nullptr);
        started_ = std::exchange(other.started_, false);
    }
    return *this;
}

OpenWindow::~OpenWindow() {
    close();
}

void OpenWindow::close() noexcept {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (std::exchange(started_, false)) SDL_Quit();
}

int runWindow(game::App& app, OpenWindow& opened, Renderer::Tables tables) {
    if (!opened) return 2;
    SDL_Window* window = opened.window();
    SDL_Renderer* sdl = opened.renderer();

    engine::World& world = app.world();
    auto device = std::make_unique<WindowDevice>();
    WindowDevice& dev = *device;
    SDL_GetRendererOutputSize(sdl, &dev.width, &dev.height);
    world.setDevice(std::move(device));

    // The sound device opens once the title shows: nothing plays before it, and opening a device can
    // take as long as the title's whole loading.
    bool sound = false, soundTried = false;
    const auto openSound = [&] {
        soundTried = true;
        sound = SdlAudio::open();
        // Without a device nothing must keep the sounds it was asked for over a long session.
        if (sound) {
            world.audio().setBackend(std::make_unique<SdlAudio>(dataDir() / "sounds"));
        } else {
            world.audio().setBackend(std::make_unique<engine::SilentAudio>());
        }
    };

    int result = 0;
    {
        Renderer renderer(sdl, dataDir(), std::move(tables));
        renderer.drawInPlace(softwareGl(sdl));
        engine::Image::setNativeSizeLookup(
            [&renderer](std::string_view name) { return renderer.art().nativeSize(name); });
        SDL_StartTextInput();

        // Pacing when the renderer has no vsync: the display's rate, 60 Hz when unknown.
        SDL_DisplayMode mode{};
        const int hz = std::clamp(
            SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60, 30,
            240);
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        Loop loop{window, sdl, world, dev, {}};
        SdlWindowControl windowControl(window, loop.running);
        WindowPictures pictures(renderer.art());
        game::shell::setWindow(&windowControl);
        game::shell::setPictures(&pictures);
        FrameStats stats;
        StartStats start;
        StartLoading starting;
        app.boot();
        while (loop.running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
                    e.type == SDL_RENDER_DEVICE_RESET)
                    renderer.forceRedraw();
                loop.handle(e);
            }
            SDL_GetRendererOutputSize(sdl, &dev.width, &dev.height);
            const Uint64 now = SDL_GetPerformanceCounter();
            const float dt = std::min(kMaxFrame, float(double(now - last) / double(freq)));
            last = now;
            world.step(dt);
            // The title's loading at start runs its steps back to back, not one a display frame; the
            // loading screen is still shown at once and now and then while it lasts.
            const bool loading = starting.loading(world, now, freq);
            const bool drawn = (!loading || starting.showNow(now, freq)) &&
                               renderer.drawIfChanged(world, dev.width, dev.height);
            if (drawn) SDL_RenderPresent(sdl);
            stats.count(drawn);
            start.count(world, drawn);
            if (loading) continue;
            if (!soundTried) openSound();
            // Otherwise always paced: a renderer may accept vsync and still return at once (software or
            // virtual displays), and an idle screen must not spin a core. With real vsync the wait is
            // spent inside the present and nothing is left to sleep.
            const double spent = double(SDL_GetPerformanceCounter() - now) / double(freq);
            const double wait = 1.0 / hz - spent;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
        }
        SDL_StopTextInput();
        game::shell::setWindow(nullptr);
        game::shell::setPictures(nullptr);
        engine::Image::setNativeSizeLookup({});
        // Sources stop on the old backend before SDL's audio goes away.
        world.audio().setBackend(nullptr);
    }
    if (sound) SdlAudio::close();
    opened = OpenWindow();
    return result;
}

}  // namespace frontend
