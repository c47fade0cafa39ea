// Loads PNGs and draws stand-ins so every picture is visible before the real art exists.
#include "frontend/art.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "frontend/csv_lite.h"

namespace frontend {
namespace {

SDL_Color parseColor(const std::string& s, SDL_Color fallback) {
    if (s.size() != 7 && s.size() != 9) return fallback;
    if (s[0] != '#') return fallback;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end) return fallback;
    if (s.size() == 7) return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
    return {Uint8(v >> 24), Uint8(v >> 16), Uint8(v >> 8), Uint8(v)};
}

int parseInt(const std::string& s) {
    try {
        return std::clamp(std::stoi(s), 0, 4096);
    } catch (...) {
        return 0;
    }
}

// A name from the game's data becomes a path only when it cannot leave the art folder.
bool safeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

Uint32 mapColor(SDL_Surface* s, SDL_Color c) {
    return SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
}

}  // namespace

// ---- Fonts ----

Fonts::Fonts(const std::filesystem::path& dataDir)
    : regular_(dataDir / "fonts" / "DejaVuSans.ttf"), bold_(dataDir / "fonts" / "DejaVuSans-Bold.ttf") {
    ready_ = TTF_Init() == 0;
    if (!ready_) engine::log::error("font engine failed to start: ", TTF_GetError());
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* Fonts::get(int px, bool bold) {
    if (!ready_) return nullptr;
    px = std::clamp(px, 4, 400);
    const auto key = std::make_pair(px, bold);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), px);
    if (!f && bold) f = TTF_OpenFont(regular_.c_str(), px);
    if (!f && !warned_) {
        warned_ = true;
        engine::log::error("no font at ", regular_.string(), ": ", TTF_GetError());
    }
    open_[key] = f;
    return f;
}

// ---- Art ----

Art::Art(SDL_Renderer* renderer, Fonts& fonts, const std::filesystem::path& dataDir)
    : renderer_(renderer), fonts_(fonts), artDir_(dataDir / "art") {
    for (const Row& row : readTable(artDir_ / "recipes.csv", {"prefix"})) {
        Recipe r;
        r.prefix = row.at("prefix");
        if (r.prefix.empty()) continue;
        const std::string& shape = row.count("shape") ? row.at("shape") : "";
        r.shape = shape == "rect"     ? Recipe::Shape::Rect
                  : shape == "circle" ? Recipe::Shape::Circle
                                      : Recipe::Shape::Rounded;
        if (row.count("fill")) r.fill = parseColor(row.at("fill"), r.fill);
        if (row.count("outline")) r.outline = parseColor(row.at("outline"), r.outline);
        if (row.count("ink")) r.ink = parseColor(row.at("ink"), r.ink);
        if (row.count("label")) r.label = row.at("label");
        if (row.count("width")) r.width = parseInt(row.at("width"));
        if (row.count("height")) r.height = parseInt(row.at("height"));
        recipes_.push_back(std::move(r));
    }
    // Longest prefixes first, so the most specific recipe wins.
    std::stable_sort(recipes_.begin(), recipes_.end(),
                     [](const Recipe& a, const Recipe& b) { return a.prefix.size() > b.prefix.size(); });
}

Art::~Art() {
    for (auto& [name, p] : cache_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

const Recipe* Art::recipeFor(std::string_view name) const {
    for (const Recipe& r : recipes_)
        if (name.substr(0, r.prefix.size()) == r.prefix) return &r;
    return nullptr;
}

std::optional<std::filesystem::path> Art::pngFor(std::string_view name) const {
    if (!safeName(name)) return std::nullopt;
    std::error_code ec;
    auto p = artDir_ / (std::string(name) + ".png");
    if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::nullopt;
}

std::optional<engine::Vec2> Art::nativeSize(std::string_view name) {
    if (auto it = sizes_.find(name); it != sizes_.end()) return it->second;
    std::optional<engine::Vec2> size;
    if (auto png = pngFor(name)) {
        if (SDL_Surface* s = IMG_Load(png->c_str())) {
            size = engine::Vec2{float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        }
    } else if (const Recipe* r = recipeFor(name); r && r->width > 0 && r->height > 0) {
        size = engine::Vec2{float(r->width), float(r->height)};
    }
    if (size) sizes_.emplace(std::string(name), *size);
    return size;
}

const Art::Picture& Art::picture(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    SDL_Surface* surface = nullptr;
    if (auto png = pngFor(name)) {
        surface = IMG_Load(png->c_str());
        if (!surface) engine::log::warn("picture ", png->string(), " did not load: ", IMG_GetError());
    }
    if (!surface) {
        const Recipe* r = recipeFor(name);
        Recipe unknown;
        unknown.shape = Recipe::Shape::Rect;
        unknown.fill = {235, 235, 235, 255};
        unknown.outline = {200, 40, 160, 255};
        unknown.label = "*";
        if (!r && warned_.insert(name).second)
            engine::log::info("no art for picture ", name, "; drawing a labelled box");
        const Recipe& use = r ? *r : unknown;
        int w = use.width > 0 ? use.width : 128, h = use.height > 0 ? use.height : 128;
        surface = drawStandIn(name, use, std::clamp(w, 8, 512), std::clamp(h, 8, 512));
    }
    Picture p;
    if (surface) {
        p.width = surface->w;
        p.height = surface->h;
        p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surface);
    }
    return cache_.emplace(name, p).first->second;
}

SDL_Surface* Art::drawStandIn(const std::string& name, const Recipe& r, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const float border = std::max(2.0f, std::min(w, h) * 0.04f);
    const float radius = r.shape == Recipe::Shape::Rounded ? std::min(w, h) * 0.2f : 0.0f;
    const Uint32 fill = mapColor(s, r.fill), edge = mapColor(s, r.outline);
    auto* px = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            float inside;  // distance inside the shape's edge, negative outside
            if (r.shape == Recipe::Shape::Circle) {
                const float nx = (fx - w * 0.5f) / (w * 0.5f), ny = (fy - h * 0.5f) / (h * 0.5f);
                inside = (1 - std::sqrt(nx * nx + ny * ny)) * std::min(w, h) * 0.5f;
            } else {
                const float dx = std::max(radius - fx, fx - (w - radius)),
                            dy = std::max(radius - fy, fy - (h - radius));
                inside = (dx > 0 && dy > 0) ? radius - std::sqrt(dx * dx + dy * dy)
                                            : std::min({fx, fy, w - fx, h - fy});
            }
            if (inside >= 0) px[y * pitch + x] = inside < border ? edge : fill;
        }
    }
    const std::string label = r.label == "*" ? name.substr(name.find_last_of('/') + 1) : r.label;
    if (!label.empty()) {
        const int size =
            std::clamp(int(std::min(h * 0.28f, w * 1.25f / std::max<std::size_t>(label.size(), 1))), 8, 64);
        if (TTF_Font* font = fonts_.get(size, true)) {
            if (SDL_Surface* t =
                    TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), r.ink, Uint32(w - 2 * border))) {
                SDL_Rect dst{(w - t->w) / 2, (h - t->h) / 2, t->w, t->h};
                SDL_BlitSurface(t, nullptr, s, &dst);
                SDL_FreeSurface(t);
            }
        }
    }
    return s;
}

}  // namespace frontend
