// Loads PNGs and draws stand-ins so every picture is visible before the real art exists.
#include "frontend/art.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/log.h"
#include "frontend/csv_lite.h"

namespace frontend {
namespace {

SDL_Color colorOr(const std::string& s, SDL_Color fallback) {
    return parseColor(s).value_or(fallback);
}

// Reads the leading digits, so "12px" gives 12. Empty text, text without a number or a number too
// big for int makes stoi throw and gives 0, which the size checks below take as "not given"; -5
// also gives 0, and 9000 gives 4096.
int parseInt(const std::string& s) {
    try {
        return std::clamp(std::stoi(s), 0, 4096);
    } catch (...) {
        return 0;
    }
}

// A name from the game's data becomes a path only when it cannot leave the art folder.
bool safeName(std::string_view name) {
    // A slash further in is allowed, so names may point into subfolders. A refused name has no PNG
    // but can still match a recipe.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

// A recipe without shapes of its own draws its one shape, outlined.
Shape baseShape(const Recipe& r, int w, int h) {
    Shape s;
    const float fw = float(w), fh = float(h);
    s.kind = r.shape == Recipe::Shape::Circle ? Shape::Kind::Ellipse : Shape::Kind::Rect;
    // Centre x, centre y, width, height; a rounded box carries its corner radius as a fifth value.
    // At 200 by 100 the radius is 20 and the outline 4 thick; the outline does not go below 2.
    s.at = {fw / 2, fh / 2, fw, fh};
    if (r.shape == Recipe::Shape::Rounded) s.at.push_back(std::min(fw, fh) * 0.2f);
    s.fill = r.fill;
    s.line = r.outline;
    s.thick = std::max(2.0f, std::min(fw, fh) * 0.04f);
    return s;
}

constexpr int kMaxSide = 2048;
// Pictures with a longer side are drawn at half size and stretched.
constexpr int kFullDetail = 1024;
// Recipes can draw one another through Use shapes, even in a circle; this limit ends such a chain.
constexpr int kMaxDepth = 6;

}  // namespace

// ---- Fonts ----

namespace {

// The system's CJK fonts (Debian's fonts-noto-cjk), else a copy beside the game's own fonts.
std::filesystem::path firstExisting(std::initializer_list<std::filesystem::path> candidates) {
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::exists(c, ec)) return c;
    return *candidates.begin();
}

// Needs i < s.size(). The lead byte tells how many bytes follow, and each of those adds six bits:
// E0 B8 81 starts at 0, becomes 0x38, then 0xE01. At least one byte is consumed, so a caller's
// loop ends, and a sequence cut off by the end of the text stops there.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) noexcept {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    std::uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

}  // namespace

// The first character from a listed range decides for the whole string, so a Latin word followed
// by Thai gives Thai. Digits, spaces and characters outside the ranges are passed over; a string
// with nothing else counts as Latin.
Script scriptOf(std::string_view utf8) noexcept {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = nextCodePoint(utf8, i);
        if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
            (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
            return Script::Arabic;
        if (cp >= 0x0E00 && cp <= 0x0E7F) return Script::Thai;
        if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
            (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) ||
            (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xF900 && cp <= 0xFAFF) ||
            (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x3000 && cp <= 0x303F))
            return Script::Cjk;
    }
    return Script::Latin;
}

// Records paths and starts SDL_ttf; the font files themselves are opened on first use by get and
// emoji. If the start fails, ready_ stays false and get answers null from then on.
Fonts::Fonts(const std::filesystem::path& dataDir) {
    const auto fonts = dataDir / "fonts";
    files_[Script::Latin] = {fonts / "DejaVuSans.ttf", fonts / "DejaVuSans-Bold.ttf"};
    files_[Script::Arabic] = {fonts / "NotoSansArabic-Regular.ttf", fonts / "NotoSansArabic-Bold.ttf"};
    files_[Script::Thai] = {fonts / "NotoSansThai-Regular.ttf", fonts / "NotoSansThai-Bold.ttf"};
    const std::filesystem::path system = "/usr/share/fonts/opentype/noto";
    files_[Script::Cjk] = {
        firstExisting({system / "NotoSansCJK-Regular.ttc", fonts / "NotoSansCJK-Regular.ttc"}),
        firstExisting({system / "NotoSansCJK-Bold.ttc", fonts / "NotoSansCJK-Bold.ttc"})};
    emojiFile_ =
        firstExisting({"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", fonts / "NotoColorEmoji.ttf"});
    ready_ = TTF_Init() == 0;
    if (!ready_) engine::log::error("font engine failed to start: ", TTF_GetError());
}

Fonts::~Fonts() {
    // A script without its own font shares the Latin one: each font is closed once.
    std::set<TTF_Font*> fonts;
    for (auto& [key, font] : open_)
        if (font) fonts.insert(font);
    if (emoji_) fonts.insert(emoji_);
    for (TTF_Font* font : fonts) TTF_CloseFont(font);
    // After the fonts are closed, since they belong to the library, and only to match a TTF_Init
    // that succeeded.
    if (ready_) TTF_Quit();
}

TTF_Font* Fonts::open(const Files& files, int px, bool bold, Script script) {
    TTF_Font* f = TTF_OpenFont((bold ? files.bold : files.regular).c_str(), px);
    // Weight is given up before the script is: a missing bold file falls back to the regular one
    // of the same script, and get turns to Latin when that fails too.
    if (!f && bold) f = TTF_OpenFont(files.regular.c_str(), px);
    if (!f) return nullptr;
    // Shaping needs the script; Arabic is laid out right to left.
    if (script == Script::Arabic) {
        TTF_SetFontScriptName(f, "Arab");
        TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
    } else if (script == Script::Thai) {
        TTF_SetFontScriptName(f, "Thai");
    }
    return f;
}

// Returns a font that stays owned by open_, or null. Results are kept by clamped size, weight and
// script, failures included, so a missing file is tried and reported once per key instead of at
// each text drawn.
TTF_Font* Fonts::get(int px, bool bold, Script script) {
    if (!ready_) return nullptr;
    px = std::clamp(px, 4, 400);
    const auto key = std::make_tuple(px, bold, script);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = open(files_[script], px, bold, script);
    if (!f && script != Script::Latin) {
        // One flag for all scripts: after the first missing one, others fall back without a
        // message.
        if (!warned_) {
            warned_ = true;
            engine::log::warn("no font for a script at ", files_[script].regular.string(), "; Latin used");
        }
        // Goes one level deep at most, as Latin does not enter this branch. The same pointer then
        // sits under two keys, which is why the destructor gathers the fonts in a set before
        // closing them.
        f = get(px, bold, Script::Latin);
        open_[key] = f;
        return f;
    }
    if (!f) engine::log::error("no font at ", files_[script].regular.string(), ": ", TTF_GetError());
    open_[key] = f;
    return f;
}

TTF_Font* Fonts::emoji() {
    if (emojiTried_ || !ready_) return emoji_;
    // Set before the attempt, so a missing file is not opened and reported again on later calls.
    emojiTried_ = true;
    // A bitmap font: every size opens its one strike, which the picture then scales.
    emoji_ = TTF_OpenFont(emojiFile_.c_str(), 109);
    if (!emoji_) engine::log::warn("no colour emoji font at ", emojiFile_.string(), ": ", TTF_GetError());
    return emoji_;
}

// ---- Art ----

Art::Art(SDL_Renderer* renderer, Fonts& fonts, const std::filesystem::path& dataDir)
    : Art(renderer, fonts, dataDir, readRecipes(dataDir)) {}

// Takes the recipes as given, without sorting: recipeFor needs longer prefixes ahead of shorter
// ones, the order readRecipes produces.
Art::Art(SDL_Renderer* renderer, Fonts& fonts, const std::filesystem::path& dataDir,
         std::vector<Recipe> recipes)
    : renderer_(renderer), fonts_(fonts), artDir_(dataDir / "art"), recipes_(std::move(recipes)) {}

std::vector<Recipe> Art::readRecipes(const std::filesystem::path& dataDir) {
    const std::filesystem::path artDir = dataDir / "art";
    std::vector<Recipe> recipes;
    for (const Row& row : readTable(artDir / "recipes.csv", {"prefix"})) {
        Recipe r;
        r.prefix = row.at("prefix");
        if (r.prefix.empty()) continue;
        // The two branches differ in type, so the result is a temporary string, kept alive by the
        // reference. Unknown or blank shapes end up as Rounded.
        const std::string& shape = row.count("shape") ? row.at("shape") : "";
        r.shape = shape == "rect"     ? Recipe::Shape::Rect
                  : shape == "circle" ? Recipe::Shape::Circle
                                      : Recipe::Shape::Rounded;
        // A missing column or an unreadable colour leaves the default of Recipe in place.
        if (row.count("fill")) r.fill = colorOr(row.at("fill"), r.fill);
        if (row.count("outline")) r.outline = colorOr(row.at("outline"), r.outline);
        if (row.count("ink")) r.ink = colorOr(row.at("ink"), r.ink);
        if (row.count("label")) r.label = row.at("label");
        if (row.count("width")) r.width = parseInt(row.at("width"));
        if (row.count("height")) r.height = parseInt(row.at("height"));
        recipes.push_back(std::move(r));
    }
    // Longest prefixes first, so the most specific recipe wins.
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const Recipe& a, const Recipe& b) { return a.prefix.size() > b.prefix.size(); });
    readShapes(artDir / "shapes.csv", recipes);
    return recipes;
}

// Prefixes must match exactly here, unlike in recipeFor. Shapes are appended in file order, which
// is also the drawing order, so later rows cover earlier ones. One accepted shape is enough to
// replace the recipe's base shape.
void Art::readShapes(const std::filesystem::path& file, std::vector<Recipe>& recipes) {
    std::map<std::string_view, Recipe*> byPrefix;
    // The keys are views into the recipes' own strings, so the vector must not change during this
    // function. Of two equal prefixes the first gets the shapes, the same one recipeFor finds.
    for (Recipe& r : recipes) byPrefix.emplace(r.prefix, &r);
    std::set<std::string, std::less<>> warned;
    const auto cell = [](const Row& row, const char* column) -> std::string {
        auto it = row.find(column);
        return it != row.end() ? it->second : std::string();
    };
    for (const Row& row : readTable(file, {"prefix", "shape", "at"})) {
        const std::string prefix = cell(row, "prefix");
        auto it = byPrefix.find(prefix);
        if (it == byPrefix.end()) {
            if (warned.insert(prefix).second)
                engine::log::warn("shapes.csv: no recipe named ", prefix, "; its shapes are skipped");
            continue;
        }
        std::string why;
        if (auto shape = parseShape(cell(row, "shape"), cell(row, "fill"), cell(row, "line"),
                                    cell(row, "thick"), cell(row, "at"), cell(row, "text"), why))
            it->second->shapes.push_back(std::move(*shape));
        else
            engine::log::warn("shapes.csv: ", prefix, ": ", why, "; shape skipped");
    }
}

// Must run while the renderer still exists: SDL_DestroyRenderer frees its textures itself, and
// destroying them again afterwards would be invalid.
Art::~Art() {
    for (auto& [name, p] : cache_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

// The first match is the longest one thanks to the sort: with "ui/button" ahead of "ui/", the name
// "ui/button_red" gets the former. The pointer leads into recipes_. A name shorter than the prefix
// simply does not match.
const Recipe* Art::recipeFor(std::string_view name) const {
    for (const Recipe& r : recipes_)
        if (name.substr(0, r.prefix.size()) == r.prefix) return &r;
    return nullptr;
}

bool Art::knows(std::string_view name) const {
    return pngFor(name) || recipeFor(name);
}

// Joins name and state, as in "ui/button@pressed", and returns that key if it has art of its own,
// else null. The answer is remembered either way, so the disk is asked once per key.
const std::string* Art::variant(const std::string& name, const std::string& state) {
    key_.assign(name).append("@").append(state);
    auto it = variants_.find(key_);
    if (it == variants_.end()) {
        // The recipe's prefix must equal the whole key; otherwise a plain "ui/button" recipe would
        // seem to offer a picture for any state.
        const Recipe* r = recipeFor(key_);
        it = variants_.emplace(key_, pngFor(key_) || (r && r->prefix == key_)).first;
    }
    // Points at the key stored in the map, not at key_, which the next call overwrites.
    return it->second ? &it->first : nullptr;
}

std::optional<std::filesystem::path> Art::pngFor(std::string_view name) const {
    if (!safeName(name)) return std::nullopt;
    std::error_code ec;
    auto p = artDir_ / (std::string(name) + ".png");
    if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::nullopt;
}

// For a recipe this is the size as written, not that of the texture: 1920 by 1080 is reported in
// full although picture draws it at 960 by 540. Names without a size are not remembered and are
// looked up again next time.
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
        int w = std::clamp(use.width > 0 ? use.width : 128, 8, kMaxSide);
        int h = std::clamp(use.height > 0 ? use.height : 128, 8, kMaxSide);
        // Comparing raw bytes works because SDL_Color is four one-byte channels without padding.
        const bool plain = use.shapes.empty() && use.shape == Recipe::Shape::Rect && use.label.empty() &&
                           std::memcmp(&use.fill, &use.outline, sizeof(SDL_Color)) == 0;
        if (plain) {
            // One colour all over: a few pixels stretch to any size.
            w = h = 8;
        } else if (std::max(w, h) > kFullDetail) {
            // Backdrops as wide as the screen hold no fine detail; half the pixels draw them in a quarter
            // of the time.
            w /= 2;
            h /= 2;
        }
        surface = drawStandIn(name, use, w, h);
    }
    Picture p;
    if (surface) {
        p.width = surface->w;
        p.height = surface->h;
        p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surface);
    }
    // A picture that could not be made is stored as well, so it is not attempted again.
    return cache_.emplace(name, p).first->second;
}

bool Art::adoptFile(std::string_view name, const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        engine::log::warn("downloaded picture did not load: ", IMG_GetError());
        return false;
    }
    Picture p;
    p.width = surface->w;
    p.height = surface->h;
    p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!p.texture) return false;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    // Reached once the new texture exists, so a failed load leaves the old picture in use. The
    // entry is overwritten in place and its old texture destroyed: code that kept the raw texture
    // pointer must fetch it again.
    if (auto it = cache_.find(name); it != cache_.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it->second = p;
    } else {
        cache_.emplace(std::string(name), p);
    }
    // Replaces a size that nativeSize may have remembered from the earlier art.
    sizes_[std::string(name)] = engine::Vec2{float(p.width), float(p.height)};
    return true;
}

// Draws shapes in order, mapping recipe units to pixels as offset plus scale times coordinate. Use
// shapes recurse with a combined placement. Labels are left to drawStandIn, so a recipe drawn
// inside another shows none.
void Art::paintRecipe(Canvas& canvas, const Recipe& r, const Placement& at, int depth) {
    const int w = r.width > 0 ? r.width : canvas.width(), h = r.height > 0 ? r.height : canvas.height();
    if (r.shapes.empty()) canvas.paint(baseShape(r, w, h), at);
    for (const frontend::Shape& s : r.shapes) {
        if (s.kind == Shape::Kind::Use) {
            const Recipe* used = recipeFor(s.text);
            if (!used || depth >= kMaxDepth) {
                // The "use:" prefix keeps these entries apart from the picture names that picture
                // puts in the same set.
                if (warned_.insert("use:" + s.text).second)
                    engine::log::warn("picture ", r.prefix, " uses ", s.text, ", which ",
                                      used ? "nests too deep" : "has no recipe");
                continue;
            }
            const float uw = float(used->width > 0 ? used->width : w),
                        uh = float(used->height > 0 ? used->height : h);
            // Shapes give their centre, placements the top left corner. A 100 by 50 recipe in a 50
            // by 25 box centred on (60, 40) starts at (35, 27.5) with scale 0.5.
            paintRecipe(canvas, *used,
                        at.then(s.at[0] - s.at[2] / 2, s.at[1] - s.at[3] / 2, s.at[2] / uw, s.at[3] / uh),
                        depth + 1);
        } else if (s.kind == Shape::Kind::Emoji) {
            paintEmoji(canvas, s, at);
        } else if (s.kind == Shape::Kind::Text) {
            // Glyphs are not stretched, so the font size follows the mean of both scales: size 40
            // at scales 1 and 0.5 becomes 30. Absolute values keep the size positive in a mirrored
            // placement.
            const float scale = (std::fabs(at.sx) + std::fabs(at.sy)) * 0.5f;
            TTF_Font* font = fonts_.get(std::clamp(int(std::lround(s.at[2] * scale)), 4, 400), true);
            SDL_Surface* t =
                font ? TTF_RenderUTF8_Blended(font, s.text.c_str(), s.fill.value_or(r.ink)) : nullptr;
            if (t) {
                canvas.blend(t, int(std::lround(at.ox + at.sx * s.at[0] - t->w / 2.0f)),
                             int(std::lround(at.oy + at.sy * s.at[1] - t->h / 2.0f)));
                SDL_FreeSurface(t);
            }
        } else {
            canvas.paint(s, at);
        }
    }
}

void Art::paintEmoji(Canvas& canvas, const Shape& s, const Placement& at) {
    TTF_Font* font = fonts_.emoji();
    SDL_Surface* glyph =
        font ? TTF_RenderUTF8_Blended(font, s.text.c_str(), SDL_Color{0, 0, 0, 255}) : nullptr;
    if (!glyph) return;
    // SDL_SoftStretchLinear wants 32-bit surfaces of the same format on both sides.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyph);
    if (!src) return;
    // Fitted to the box with its own proportions; halved step by step so a small picture keeps its detail.
    const float boxW = std::fabs(at.sx) * s.at[2], boxH = std::fabs(at.sy) * s.at[3];
    const float fit = std::min(boxW / float(src->w), boxH / float(src->h));
    const int w = std::clamp(int(std::lround(float(src->w) * fit)), 1, kMaxSide),
              h = std::clamp(int(std::lround(float(src->h) * fit)), 1, kMaxSide);
    // A linear stretch reads few source pixels per target pixel and would skip the rest in a big
    // reduction. A 136 by 128 glyph for a 64 by 64 box has the target 64 by 60: one halving gives
    // 68 by 64, and the final stretch does the remainder.
    while (src && (src->w >= 2 * w || src->h >= 2 * h) && src->w > 1 && src->h > 1) {
        SDL_Surface* half =
            SDL_CreateRGBSurfaceWithFormat(0, src->w / 2, src->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        if (half && SDL_SoftStretchLinear(src, nullptr, half, nullptr) != 0) {
            SDL_FreeSurface(half);
            half = nullptr;
        }
        // Freed whether or not the halving worked. After a failure src becomes null, which ends
        // the loop and leaves the emoji out.
        SDL_FreeSurface(src);
        src = half;
    }
    SDL_Surface* out = src ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (out && SDL_SoftStretchLinear(src, nullptr, out, nullptr) == 0)
        canvas.blend(out, int(std::lround(at.ox + at.sx * s.at[0] - float(w) / 2)),
                     int(std::lround(at.oy + at.sy * s.at[1] - float(h) / 2)));
    if (out) SDL_FreeSurface(out);
    if (src) SDL_FreeSurface(src);
}

// The caller frees the returned surface. The label goes on last, over the finished shapes, and is
// left out if its font or text cannot be made.
SDL_Surface* Art::drawStandIn(const std::string& name, const Recipe& r, int w, int h) {
    Canvas canvas(w, h);
    // Shapes are written at the recipe's size; a clamped picture scales them to fit.
    const float rw = float(r.width > 0 ? r.width : w), rh = float(r.height > 0 ? r.height : h);
    paintRecipe(canvas, r, Placement{float(w) / rw, float(h) / rh, 0, 0}, 0);
    SDL_Surface* s = canvas.toSurface();
    if (!s) return nullptr;
    const float border = std::max(2.0f, std::min(w, h) * 0.04f);
    // "*" stands for the picture's own name after its last slash. Without a slash, npos + 1 wraps
    // to 0 and the whole name is used.
    const std::string label = r.label == "*" ? name.substr(name.find_last_of('/') + 1) : r.label;
    if (!label.empty()) {
        // The tighter of height and width per byte of label wins: at 128 by 128, "coin" allows 35
        // by height and 40 by width, so 35 is used.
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
