// Scene drawing through SDL_RenderGeometry, so rotation, scale, flips and fills share one path.
#include "frontend/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/animator.h"
#include "engine/log.h"
#include "frontend/csv_lite.h"

namespace frontend {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

SDL_Color toSdl(engine::Color c, float alpha) {
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

Renderer::Affine localOf(const engine::Object& o, const Motion* motion, float t, float& alpha) {
    float x = o.localPosition.x, y = o.localPosition.y, rot = o.localRotation;
    float sx = o.localScale.x, sy = o.localScale.y;
    if (motion && motion->kind != Motion::Kind::None && motion->period > 0) {
        const float phase = 2 * kPi * t / motion->period;
        switch (motion->kind) {
            case Motion::Kind::Bounce:
                y += motion->amount * std::fabs(std::sin(phase / 2));
                break;
            case Motion::Kind::Pulse:
                sx *= 1 + motion->amount * std::sin(phase);
                sy *= 1 + motion->amount * std::sin(phase);
                break;
            case Motion::Kind::Fade:
                alpha *= std::clamp(1 - motion->amount * (0.5f - 0.5f * std::cos(phase)), 0.0f, 1.0f);
                break;
            case Motion::Kind::Shake:
                rot += motion->amount * std::sin(phase);
                break;
            case Motion::Kind::None:
                break;
        }
    }
    const float r = rot * kPi / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

}  // namespace

Renderer::Tables Renderer::Tables::read(const std::filesystem::path& dataDir) {
    Tables tables;
    tables.recipes = Art::readRecipes(dataDir);
    for (const Row& row : readTable(dataDir / "anim" / "motions.csv")) {
        Motion m;
        const std::string kind = row.count("motion") ? row.at("motion") : "";
        m.kind = kind == "bounce"  ? Motion::Kind::Bounce
                 : kind == "pulse" ? Motion::Kind::Pulse
                 : kind == "fade"  ? Motion::Kind::Fade
                 : kind == "shake" ? Motion::Kind::Shake
                                   : Motion::Kind::None;
        try {
            if (row.count("period") && !row.at("period").empty()) m.period = std::stof(row.at("period"));
            if (row.count("amount") && !row.at("amount").empty()) m.amount = std::stof(row.at("amount"));
        } catch (...) {
            engine::log::warn("motions.csv: bad number for state ",
                              row.count("state") ? row.at("state") : "?");
            continue;
        }
        if (row.count("state")) tables.motions[row.at("state")] = m;
    }
    return tables;
}

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir)
    : Renderer(renderer, dataDir, Tables::read(dataDir)) {}

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& dataDir, Tables tables)
    : renderer_(renderer),
      fonts_(std::make_unique<Fonts>(dataDir)),
      art_(std::make_unique<Art>(renderer, *fonts_, dataDir, std::move(tables.recipes))),
      motions_(std::move(tables.motions)) {}

Renderer::~Renderer() {
    if (target_) SDL_DestroyTexture(target_);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    art_.reset();
    fonts_.reset();
}

const Motion& Renderer::motionFor(const std::string& state) const {
    static const Motion none;
    auto it = motions_.find(state);
    return it != motions_.end() ? it->second : none;
}

namespace {

// FNV-1a over the bytes of plain values: a cheap fingerprint of what a frame would draw.
struct Fingerprint {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
};

}  // namespace

namespace {

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (SDL_RectEmpty(&a)) return b;
    if (SDL_RectEmpty(&b)) return a;
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

// The pixels a quad of the object's frame may touch, a little wider for filtering at its edges.
SDL_Rect boxOf(const Renderer::Affine& m, float x0, float y0, float x1, float y1) {
    const SDL_FPoint p[4] = {m.apply(x0, y0), m.apply(x1, y0), m.apply(x1, y1), m.apply(x0, y1)};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const SDL_FPoint& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Saturated, so a runaway position cannot overflow the integer box.
    auto px = [](float v) { return int(std::clamp(v, -1.0e8f, 1.0e8f)); };
    constexpr int kPad = 2;
    const int x = px(std::floor(minX)) - kPad, y = px(std::floor(minY)) - kPad;
    return {x, y, px(std::ceil(maxX)) + kPad - x, px(std::ceil(maxY)) + kPad - y};
}

}  // namespace

bool Renderer::drawIfChanged(engine::World& world, int width, int height) {
    ++frame_;
    // Motions are shown as they stood at the last step of the scene's clock, so every motion on the
    // screen moves on the same frames, a few times a second, and the frames between cost nothing.
    // Each state's start is taken on a fine grid, so rounding in its running time cannot make a still
    // pose look changed from one frame to the next.
    sceneTime_ = world.time().time;
    steppedTime_ = std::floor(sceneTime_ / kMotionStep + 1e-6) * kMotionStep;
    stepMotions_ = true;
    items_.clear();
    surveying_ = true;
    walk(world, width, height);
    surveying_ = false;
    // Drawing in place keeps the frame in the screen's own buffer; otherwise it is kept in a texture.
    const bool inPlace = inPlace_ && !sizeChanged(width, height);
    const bool kept = inPlace || (!inPlace_ && ensureTarget(width, height));
    const bool parts = kept && !wholeFrame_ && collectDirty(width, height);
    if (parts && dirty_.empty()) {
        stepMotions_ = false;
        if (idleFrames_ < kIdleRedrawFrames) {
            ++idleFrames_;
            return false;
        }
        // Shown again now and then anyway, so a window uncovered by another one never keeps stale pixels.
        idleFrames_ = 0;
        if (!inPlace) SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        return true;
    }
    idleFrames_ = 0;
    const bool viaTexture = kept && !inPlace;
    if (viaTexture) SDL_SetRenderTarget(renderer_, target_);
    if (parts) {
        for (const SDL_Rect& r : dirty_) {
            SDL_RenderSetClipRect(renderer_, &r);
            clip_ = &r;
            paint(world, width, height);
        }
        clip_ = nullptr;
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        paint(world, width, height);
    }
    if (viaTexture) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    wholeFrame_ = !kept;
    stepMotions_ = false;
    std::swap(items_, lastItems_);
    dropUnusedTexts();
    return true;
}

void Renderer::drawInPlace(bool inPlace) noexcept {
    inPlace_ = inPlace;
    wholeFrame_ = true;
}

bool Renderer::sizeChanged(int width, int height) {
    if (targetWidth_ == width && targetHeight_ == height) return false;
    targetWidth_ = width;
    targetHeight_ = height;
    wholeFrame_ = true;
    return true;
}

void Renderer::forceRedraw() noexcept {
    wholeFrame_ = true;
    idleFrames_ = kIdleRedrawFrames;
}

bool Renderer::ensureTarget(int width, int height) {
    if (target_ && targetWidth_ == width && targetHeight_ == height) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    targetWidth_ = width;
    targetHeight_ = height;
    wholeFrame_ = true;
    if (!target_) return false;
    // Copied to the screen pixel for pixel, as it was drawn.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    return true;
}

bool Renderer::collectDirty(int width, int height) {
    dirty_.clear();
    // What is the same at the start and at the end of both lists is matched one to one; everything
    // between (shown, hidden, moved, changed) is drawn again where it was and where it is now.
    const std::size_t n = items_.size(), last = lastItems_.size();
    std::size_t head = 0;
    while (head < n && head < last && items_[head].hash == lastItems_[head].hash &&
           SDL_RectEquals(&items_[head].box, &lastItems_[head].box))
        ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < last - head &&
           items_[n - 1 - tail].hash == lastItems_[last - 1 - tail].hash &&
           SDL_RectEquals(&items_[n - 1 - tail].box, &lastItems_[last - 1 - tail].box))
        ++tail;
    if (n - tail - head == last - tail - head) {
        // As many between as before: a moved or changed component dirties only its own places.
        for (std::size_t i = head; i < n - tail; ++i) {
            const Item &now = items_[i], &was = lastItems_[i];
            if (now.hash == was.hash && SDL_RectEquals(&now.box, &was.box)) continue;
            addDirty(now.box);
            addDirty(was.box);
        }
    } else {
        for (std::size_t i = head; i < n - tail; ++i) addDirty(items_[i].box);
        for (std::size_t i = head; i < last - tail; ++i) addDirty(lastItems_[i].box);
    }
    const SDL_Rect screen{0, 0, width, height};
    long long area = 0;
    for (SDL_Rect& r : dirty_) {
        SDL_Rect inside{};
        SDL_IntersectRect(&r, &screen, &inside);
        r = inside;
        area += (long long)r.w * r.h;
    }
    std::erase_if(dirty_, [](const SDL_Rect& r) { return SDL_RectEmpty(&r); });
    return area * 10 < (long long)width * height * 7;
}

void Renderer::addDirty(SDL_Rect r) {
    if (SDL_RectEmpty(&r)) return;
    // Overlapping rectangles become one, so no pixel is drawn twice in a frame.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = dirty_.begin(); it != dirty_.end(); ++it) {
            if (SDL_HasIntersection(&*it, &r)) {
                r = unite(r, *it);
                dirty_.erase(it);
                merged = true;
                break;
            }
        }
    }
    if (dirty_.size() >= kMaxDirty) {
        for (const SDL_Rect& d : dirty_) r = unite(r, d);
        dirty_.clear();
    }
    dirty_.push_back(r);
}

void Renderer::walk(engine::World& world, int width, int height) {
    const engine::Camera& cam = world.input().camera();
    const float s = cam.scale(width, height);
    pixelsPerUnit_ = s;
    itemIndex_ = 0;
    const Affine screen{s, 0, 0, -s, width * 0.5f, height * 0.5f};
    for (const engine::Object* root : {&world.sceneRoot(), &world.persistentRoot()})
        for (const auto& child : root->children()) drawObject(*child, screen, 1);
}

void Renderer::survey(const engine::Object& o, const engine::Component& c, const Affine& m, float alpha) {
    // What a component shows, as it lands on the screen: corners to a quarter of a pixel, colours as
    // drawn, fills to the step a bar shows. Changes smaller than that draw nothing again.
    Fingerprint f;
    auto corners = [&](float x0, float y0, float x1, float y1) {
        for (const SDL_FPoint p : {m.apply(x0, y0), m.apply(x1, y0), m.apply(x1, y1), m.apply(x0, y1)}) {
            f.add(std::lround(std::clamp(p.x, -1.0e8f, 1.0e8f) * 4));
            f.add(std::lround(std::clamp(p.y, -1.0e8f, 1.0e8f) * 4));
        }
        return boxOf(m, x0, y0, x1, y1);
    };
    Item item;
    if (auto* img = dynamic_cast<const engine::Image*>(&c)) {
        const float w = o.size.x, h = o.size.y, fill = img->fill();
        if (w > 0 && h > 0 && fill > 0 && img->color.a * alpha > 0) {
            // The picture itself, as a mood or state can change it with nothing else.
            f.add(static_cast<const void*>(texture(o, img->sprite)));
            f.add(toSdl(img->color, alpha));
            f.add(img->fillMethod);
            f.add(std::lround(std::min(fill, 1.0f) * 256));
            item.box = corners(-w / 2, -h / 2, w / 2, h / 2);
        }
    } else if (auto* txt = dynamic_cast<const engine::Text*>(&c)) {
        float x0 = 0, w = 0, h = 0;
        if (txt->color.a * alpha > 0)
            if (const TextTexture* t = textPlacement(o, *txt, m, x0, w, h)) {
                f.add(txt->text);
                f.add(static_cast<const void*>(t->texture));
                f.add(toSdl(txt->color, alpha));
                item.box = corners(x0, -h / 2, x0 + w, h / 2);
            }
    } else if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(&c)) {
        f.add(fx->sprite);
        for (const auto& p : fx->particles()) {
            const float life = p.life > 0 ? std::clamp(1 - p.age / p.life, 0.0f, 1.0f) : 0.0f;
            f.add(toSdl(fx->color, alpha * life));
            const float half = p.size * 0.5f;
            item.box = unite(item.box, corners(p.position.x - half, p.position.y - half, p.position.x + half,
                                               p.position.y + half));
        }
    }
    item.hash = f.h;
    items_.push_back(item);
}

void Renderer::draw(engine::World& world, int width, int height) {
    ++frame_;
    paint(world, width, height);
    dropUnusedTexts();
}

void Renderer::paint(engine::World& world, int width, int height) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (clip_) {
        SDL_RenderFillRect(renderer_, clip_);
    } else {
        SDL_RenderClear(renderer_);
    }
    const engine::Camera& cam = world.input().camera();
    const float s = cam.scale(width, height);
    pixelsPerUnit_ = s;
    // The design area; everything outside it is letterbox.
    SDL_FRect stage{width * 0.5f - cam.designWidth * s * 0.5f, height * 0.5f - cam.designHeight * s * 0.5f,
                    cam.designWidth * s, cam.designHeight * s};
    SDL_SetRenderDrawColor(renderer_, 46, 42, 58, 255);
    SDL_RenderFillRectF(renderer_, &stage);
    walk(world, width, height);
}

void Renderer::dropUnusedTexts() {
    // Drop text textures unused for a while, so changing numbers do not pile up.
    if (texts_.size() > 256) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.used > 2) {
                SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void Renderer::drawObject(const engine::Object& o, const Affine& parent, float alpha) {
    if (!o.activeSelf() || o.culled()) return;
    const Motion* motion = nullptr;
    float t = 0;
    if (auto* anim = o.get<engine::Animator>(); anim && anim->enabled()) {
        motion = &motionFor(anim->state());
        t = anim->stateTime();
        if (stepMotions_) {
            const double entered = std::round((sceneTime_ - t) * kStartGrid) / kStartGrid;
            t = float(std::max(0.0, steppedTime_ - entered));
        }
        // Without transitions from the game's data, a set bool with a motion of its name shows instead
        // (the first such by name).
        if (motion->kind == Motion::Kind::None) {
            const std::string* first = nullptr;
            anim->forEachBool([&](const std::string& name, bool on) {
                if (on && (!first || name < *first) && motionFor(name).kind != Motion::Kind::None)
                    first = &name;
            });
            if (first) motion = &motionFor(*first);
        }
    }
    const Affine m = parent * localOf(o, motion, t, alpha);
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (surveying_) {
            survey(o, *c, m, alpha);
            continue;
        }
        // Drawing one part of the kept frame: what lies wholly outside it is left alone.
        const std::size_t index = itemIndex_++;
        if (clip_ && index < items_.size() && !SDL_HasIntersection(&items_[index].box, clip_)) continue;
        if (auto* img = dynamic_cast<const engine::Image*>(c.get())) {
            drawImage(o, *img, m, alpha);
        } else if (auto* txt = dynamic_cast<const engine::Text*>(c.get())) {
            drawText(o, *txt, m, alpha);
        } else if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(c.get())) {
            drawParticles(*fx, m, alpha);
        }
    }
    for (const auto& child : o.children()) drawObject(*child, m, alpha);
}

void Renderer::quad(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1, float u0,
                    float v0, float u1, float v1, SDL_Color color) {
    // Unturned quads go through the rectangle path: the software renderer's two triangles would sample a
    // large picture a little differently on each side of the diagonal.
    if (m.b == 0 && m.c == 0) {
        const SDL_FPoint p0 = m.apply(x0, y0), p1 = m.apply(x1, y1);
        const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                            std::fabs(p1.y - p0.y)};
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        const SDL_Rect src{int(std::lround(u0 * w)), int(std::lround(v0 * h)),
                           std::max(1, int(std::lround((u1 - u0) * w))),
                           std::max(1, int(std::lround((v1 - v0) * h)))};
        const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const SDL_Vertex v[4] = {
        {m.apply(x0, y0), color, {u0, v1}},
        {m.apply(x1, y0), color, {u1, v1}},
        {m.apply(x1, y1), color, {u1, v0}},
        {m.apply(x0, y1), color, {u0, v0}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

SDL_Texture* Renderer::texture(const engine::Object& o, const std::string& sprite) {
    if (sprite.empty()) return nullptr;
    const std::string* name = &sprite;
    // An animated object shows the picture of its mood or state when the art has one: set bools first,
    // later names winning (a customer's "State4" over "State1"), then the state itself.
    if (auto* anim = o.get<engine::Animator>(); anim && anim->enabled()) {
        const std::string* winner = nullptr;
        anim->forEachBool([&](const std::string& b, bool on) {
            if (on && (!winner || *winner < b) && art_->variant(sprite, b)) winner = &b;
        });
        if (winner) name = art_->variant(sprite, *winner);
        if (name == &sprite && !anim->state().empty())
            if (const std::string* v = art_->variant(sprite, anim->state())) name = v;
    }
    return art_->picture(*name).texture;
}

void Renderer::drawImage(const engine::Object& o, const engine::Image& img, const Affine& m, float alpha) {
    const float w = o.size.x, h = o.size.y;
    const float fill = img.fill();
    if (w <= 0 || h <= 0 || fill <= 0 || img.color.a * alpha <= 0) return;
    SDL_Texture* tex = texture(o, img.sprite);
    const SDL_Color col = toSdl(img.color, alpha);
    const float x0 = -w / 2, y0 = -h / 2;
    switch (img.fillMethod) {
        case engine::FillMethod::Horizontal:
            quad(tex, m, x0, y0, x0 + w * fill, y0 + h, 0, 0, fill, 1, col);
            break;
        case engine::FillMethod::Vertical:
            // Fills from the bottom up: v runs top to bottom in the picture.
            quad(tex, m, x0, y0, x0 + w, y0 + h * fill, 0, 1 - fill, 1, 1, col);
            break;
        case engine::FillMethod::Radial: {
            // A fan from the centre, clockwise from twelve o'clock, with the rectangle's corners kept.
            const float end = fill * 2 * kPi;
            // Fixed room for the fan: 48 steps, up to four corners and the centre; nothing is allocated.
            constexpr int kSteps = 48;
            std::array<float, kSteps + 1 + 4> angles;
            int count = 0;
            for (int i = 0; i <= kSteps; ++i) angles[count++] = end * float(i) / float(kSteps);
            for (float corner : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4})
                if (corner < end) angles[count++] = corner;
            std::sort(angles.begin(), angles.begin() + count);
            std::array<SDL_Vertex, kSteps + 1 + 4 + 1> verts;
            int nVerts = 0;
            verts[nVerts++] = {m.apply(0, 0), col, {0.5f, 0.5f}};
            for (int i = 0; i < count; ++i) {
                const float dx = std::sin(angles[i]), dy = std::cos(angles[i]);
                const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                verts[nVerts++] = {m.apply(dx * k * w, dy * k * h), col, {0.5f + dx * k, 0.5f - dy * k}};
            }
            std::array<int, 3 * (kSteps + 4)> idx;
            int nIdx = 0;
            for (int i = 1; i + 1 < nVerts; ++i) {
                idx[nIdx++] = 0;
                idx[nIdx++] = i;
                idx[nIdx++] = i + 1;
            }
            SDL_RenderGeometry(renderer_, tex, verts.data(), nVerts, idx.data(), nIdx);
            break;
        }
    }
}

const Renderer::TextTexture* Renderer::textTexture(const engine::Text& text, int px, int wrap) {
    // Built in kept room: looking up a text already made allocates nothing.
    std::string& key = textKey_;
    key.clear();
    char head[32];
    const int n = std::snprintf(head, sizeof head, "%d%c%d|", px, text.bold ? 'b' : 'r', wrap);
    key.append(head, std::size_t(std::clamp(n, 0, int(sizeof head) - 1)));
    key += text.text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_->get(px, text.bold, scriptOf(text.text));
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, text.align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : text.align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(std::max(0, wrap)));
    if (!s) return nullptr;
    TextTexture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.width = s->w;
    t.height = s->h;
    t.used = frame_;
    SDL_FreeSurface(s);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(key, t).first->second;
}

int Renderer::fittedPixels(const engine::Text& text, int px, int wrap, int boxH) {
    std::string& key = fitKey_;
    key.clear();
    char head[48];
    const int n = std::snprintf(head, sizeof head, "%d%c%d|%d|", px, text.bold ? 'b' : 'r', wrap, boxH);
    key.append(head, std::size_t(std::clamp(n, 0, int(sizeof head) - 1)));
    key += text.text;
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    // Counting texts make a new key each second; a full table starts over.
    if (fits_.size() >= 512) fits_.clear();
    const Script script = scriptOf(text.text);
    const bool words = script == Script::Latin || script == Script::Arabic;
    struct Size {
        int width = 0, height = 0, widestWord = 0, lineHeight = 0;
    };
    const int fitted = engine::fittedPixels(px, float(wrap), float(boxH), [&](int p) {
        Size out;
        TTF_Font* font = fonts_->get(p, text.bold, script);
        const TextTexture* t = font ? textTexture(text, p, wrap) : nullptr;
        if (!t) return out;
        out.width = t->width;
        out.height = t->height;
        out.lineHeight = TTF_FontLineSkip(font);
        if (!words) return out;
        std::size_t from = 0;
        while (from < text.text.size()) {
            std::size_t to = text.text.find_first_of(" \n", from);
            if (to == std::string::npos) to = text.text.size();
            int w = 0, h = 0;
            if (to > from && TTF_SizeUTF8(font, text.text.substr(from, to - from).c_str(), &w, &h) == 0)
                out.widestWord = std::max(out.widestWord, w);
            from = to + 1;
        }
        return out;
    });
    fits_.emplace(key, fitted);
    return fitted;
}

const Renderer::TextTexture* Renderer::textPlacement(const engine::Object& o, const engine::Text& text,
                                                     const Affine& m, float& x0, float& w, float& h) {
    if (text.text.empty()) return nullptr;
    // Pixels per scene unit along the object's own y axis, so scaled texts stay sharp.
    const float unitPx = std::sqrt(m.c * m.c + m.d * m.d);
    int px = std::clamp(int(std::lround(text.fontSize * unitPx)), 4, 400);
    if (unitPx <= 0) return nullptr;
    const int wrap = o.size.x > 0 ? int(o.size.x * std::sqrt(m.a * m.a + m.b * m.b)) : 0;
    if (text.shrinkToFit && wrap > 0) px = fittedPixels(text, px, wrap, int(o.size.y * unitPx));
    const TextTexture* t = textTexture(text, px, wrap);
    if (!t) return nullptr;
    w = t->width / unitPx;
    h = t->height / unitPx;
    x0 = -w / 2;
    if (o.size.x > 0 && text.align == engine::TextAlign::Left) x0 = -o.size.x / 2;
    if (o.size.x > 0 && text.align == engine::TextAlign::Right) x0 = o.size.x / 2 - w;
    return t;
}

void Renderer::drawText(const engine::Object& o, const engine::Text& text, const Affine& m, float alpha) {
    if (text.color.a * alpha <= 0) return;
    float x0 = 0, w = 0, h = 0;
    const TextTexture* t = textPlacement(o, text, m, x0, w, h);
    if (!t) return;
    quad(t->texture, m, x0, -h / 2, x0 + w, h / 2, 0, 0, 1, 1, toSdl(text.color, alpha));
}

void Renderer::drawParticles(const engine::ParticleEffect& fx, const Affine& m, float alpha) {
    SDL_Texture* tex = fx.sprite.empty() ? nullptr : art_->picture(fx.sprite).texture;
    for (const auto& p : fx.particles()) {
        const float life = p.life > 0 ? std::clamp(1 - p.age / p.life, 0.0f, 1.0f) : 0.0f;
        const float half = p.size * 0.5f;
        quad(tex, m, p.position.x - half, p.position.y - half, p.position.x + half, p.position.y + half, 0, 0,
             1, 1, toSdl(fx.color, alpha * life));
    }
}

}  // namespace frontend
