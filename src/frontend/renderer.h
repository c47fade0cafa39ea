// Draws the scene tree in sibling order: images, texts and particles, letterboxed over the design size.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // What the renderer reads from the data folder: read apart, it can be read on a worker while the
    // window opens.
    struct Tables {
        std::vector<Recipe> recipes;
        std::map<std::string, Motion> motions;
        [[nodiscard]] static Tables read(const std::filesystem::path& dataDir);
    };

    Renderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir);
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir, Tables tables);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the letterbox colour and draws the world at that output size in pixels.
    void draw(engine::World& world, int width, int height);
    // Draws only when something visible changed since the last drawn frame (or a while has passed);
    // false when the screen already shows this frame, so an idle screen costs no drawing. The frame is
    // kept in a texture, and only the parts that changed are drawn again into it before it is shown;
    // motions move in steps of kMotionStep seconds, all on the same frames.
    bool drawIfChanged(engine::World& world, int width, int height);
    // The next drawIfChanged draws whatever it finds (the window was exposed or resized).
    void forceRedraw() noexcept;
    // Draws changes straight into the screen's buffer, for outputs that keep it from one present to
    // the next (a software GL copies it out on swap), saving the copy of a kept texture.
    void drawInPlace(bool inPlace) noexcept;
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

    static constexpr float kMotionStep = 1.0f / 15;

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t used = 0;
    };
    // One drawn component as the last survey saw it: what it shows and the pixels it may touch.
    struct Item {
        std::uint64_t hash = 0;
        SDL_Rect box{};
    };
    void walk(engine::World& world, int width, int height);
    // Clears the letterbox and the stage (inside the clip, when one is set) and draws the tree.
    void paint(engine::World& world, int width, int height);
    void survey(const engine::Object& o, const engine::Component& c, const Affine& m, float alpha);
    // Collects the rectangles where this survey differs from the last one; false when it is too much
    // of the screen to be worth drawing in parts.
    bool collectDirty(int width, int height);
    void addDirty(SDL_Rect r);
    bool ensureTarget(int width, int height);
    // Notes the output size; true (and the whole frame stale) when it differs from the last one.
    bool sizeChanged(int width, int height);
    void dropUnusedTexts();
    void drawObject(const engine::Object& o, const Affine& parent, float alpha);
    // The texture of an image's picture, or of its mood or state variant.
    SDL_Texture* texture(const engine::Object& o, const std::string& sprite);
    void drawImage(const engine::Object& o, const engine::Image& img, const Affine& m, float alpha);
    void drawText(const engine::Object& o, const engine::Text& text, const Affine& m, float alpha);
    void drawParticles(const engine::ParticleEffect& fx, const Affine& m, float alpha);
    void quad(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, SDL_Color color);
    const TextTexture* textTexture(const engine::Text& text, int px, int wrap);
    // The pixel size a text that shrinks to fit is drawn at in a box of wrap x boxH pixels.
    int fittedPixels(const engine::Text& text, int px, int wrap, int boxH);
    // Where a text is drawn in its object's frame (left edge, width, height), with the texture it uses;
    // null when nothing shows.
    const TextTexture* textPlacement(const engine::Object& o, const engine::Text& text, const Affine& m,
                                     float& x0, float& w, float& h);

    SDL_Renderer* renderer_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Art> art_;
    std::map<std::string, Motion> motions_;
    std::map<std::string, TextTexture> texts_;
    std::map<std::string, int, std::less<>> fits_;  // fitted sizes, by the key of the text and box
    std::uint64_t frame_ = 0;
    float pixelsPerUnit_ = 1;
    static constexpr int kIdleRedrawFrames = 30;
    static constexpr std::size_t kMaxDirty = 8;
    bool surveying_ = false;    // set while walking the tree to list what it shows instead of drawing
    bool stepMotions_ = false;  // motions shown as they stood at the last step of the scene's clock
    double sceneTime_ = 0, steppedTime_ = 0;
    static constexpr double kStartGrid = 240;
    std::vector<Item> items_, lastItems_;
    std::size_t itemIndex_ = 0;
    std::vector<SDL_Rect> dirty_;
    const SDL_Rect* clip_ = nullptr;  // while drawing one part: components outside it are skipped
    SDL_Texture* target_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool wholeFrame_ = true;  // the kept frame is stale: draw it all
    bool inPlace_ = false;
    std::string fitKey_;
    std::string textKey_;  // room for a text texture's key, reused so a lookup allocates nothing
    int idleFrames_ = kIdleRedrawFrames;
};

}  // namespace frontend
