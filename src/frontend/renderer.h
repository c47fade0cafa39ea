// Draws the scene tree in sibling order: images, texts and particles, letterboxed over the design size.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/world.h"
#include "frontend/art.h"

namespace frontend {

// A short built-in motion for an animator state, from data/anim/motions.csv.
struct Motion {
    enum class Kind { None, Bounce, Pulse, Fade, Shake };
    Kind kind = Kind::None;
    float period = 0.5f;
    float amount = 0;
};

class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the letterbox colour and draws the world at that output size in pixels.
    void draw(engine::World& world, int width, int height);
    // Draws only when something visible changed since the last drawn frame (or a while has passed);
    // false when the screen already shows this frame, so an idle screen costs no drawing.
    bool drawIfChanged(engine::World& world, int width, int height);
    // The next drawIfChanged draws whatever it finds (the window was exposed or resized).
    void forceRedraw() noexcept;
    [[nodiscard]] Art& art() noexcept { return *art_; }
    [[nodiscard]] const Motion& motionFor(const std::string& state) const;

    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        [[nodiscard]] Affine operator*(const Affine& m) const {
            return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                    b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
        }
        [[nodiscard]] SDL_FPoint apply(float x, float y) const {
            return {a * x + c * y + tx, b * x + d * y + ty};
        }
    };

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t used = 0;
    };
    void walk(engine::World& world, int width, int height);
    void fingerprintOf(const engine::Object& o, const engine::Component& c, const Affine& m, float alpha);
    void drawObject(const engine::Object& o, const Affine& parent, float alpha);
    void drawImage(const engine::Object& o, const engine::Image& img, const Affine& m, float alpha);
    void drawText(const engine::Object& o, const engine::Text& text, const Affine& m, float alpha);
    void drawParticles(const engine::ParticleEffect& fx, const Affine& m, float alpha);
    void quad(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, SDL_Color color);
    const TextTexture* textTexture(const engine::Text& text, int px, int wrap);

    SDL_Renderer* renderer_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Art> art_;
    std::map<std::string, Motion> motions_;
    std::map<std::string, TextTexture> texts_;
    std::uint64_t frame_ = 0;
    float pixelsPerUnit_ = 1;
    static constexpr int kIdleRedrawFrames = 30;
    void* fingerprint_ = nullptr;  // set while walking the tree to fingerprint it instead of drawing
    std::uint64_t lastFingerprint_ = 0;
    int idleFrames_ = kIdleRedrawFrames;
};

}  // namespace frontend
