// The per-screen checks, measured with the fonts and pictures the window draws with.
#include "look.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <unordered_map>

#include "autoplay/pointer.h"
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/scroll_view.h"
#include "engine/text.h"

namespace screencheck {
namespace {

// Measures one screen of a world as the window would draw it and appends a Finding for each
// overlap, press past a popup, placeholder word or badly fitting text. Eye::look first builds a
// Scene, which fixes the draw order and the topmost shade; the checks then leave out what Scene
// says is covered. Boxes are compared in window pixels, which screenBox gets from the world's
// input. Eye keeps the fonts, the art and a cache of text sizes from one look to the next.
constexpr Box kWindow{0, 0, float(kWindowWidth), float(kWindowHeight)};

// Climbs from the hit object to the nearest one with a shown component that takes downs or clicks.
// Several pictures of one button thus share a handler, which look uses to keep them from being
// reported against each other. Null means nothing up the tree reacts.
engine::Object* handlerOf(engine::Object* hit) {
    for (engine::Object* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if ((c->pointerMask() & (engine::kPointerDown | engine::kPointerClick)) && c->isShown()) return o;
    return nullptr;
}

bool coversWindow(const Box& b) {
    // Clipped first, so parts outside the window add nothing. A box spanning 97% of each side
    // covers about 94% of the area and does not count.
    const Box in = intersect(b, kWindow);
    return in.width() * in.height() >= 0.95f * kWindow.width() * kWindow.height();
}

std::string px(const Box& b) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(0) << b.width() << "x" << b.height() << " px at " << b.left << ","
      << b.top;
    return o.str();
}

// Letters of any script: bytes past ASCII belong to them.
bool hasLetters(const std::string& text) {
    // Without the cast a signed char past ASCII would be negative, failing the 0x80 test and being
    // undefined for isalpha.
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x80 || std::isalpha(c);
    });
}

// Inside a scroll view, content reaching past the window is scrolled away, not cut.
bool scrolls(const engine::Object& o) {
    // Starts at the parent, so a text on the scroll view's own object is not excused.
    for (const engine::Object* p = o.parent(); p; p = p->parent())
        if (p->get<engine::ScrollView>()) return true;
    return false;
}

// The two letters need not be adjacent: "x2" has one and fails, "1a2b" passes.
bool hasWord(const std::string& label) {
    int letters = 0;
    for (unsigned char c : label) letters += std::isalpha(c) ? 1 : 0;
    return letters >= 2;
}

// The objects a screen shows, in draw order, and the modal popup on top, if any.
struct Scene {
    std::vector<engine::Object*> objects;
    std::unordered_map<const engine::Object*, std::size_t> order;
    const engine::Object* shade = nullptr;  // the topmost full-window shade that takes presses

    explicit Scene(engine::World& world) {
        world.visit([&](engine::Object& o, int) {
            // Objects turned away here get no entry in order, so orderOf gives them 0, as it does
            // the roots.
            if (!o.activeSelf() || o.culled() || o.destroying()) return false;
            order[&o] = objects.size();
            objects.push_back(&o);
            // A later match overwrites an earlier one, which leaves the last full-window shade in
            // walk order.
            if (o.raycastTarget)
                if (const auto* img = o.get<engine::Image>(); img && img->enabled() &&
                                                              img->sprite == autoplay::Sight::kShade &&
                                                              coversWindow(screenBox(o))) {
                    shade = &o;
                }
            return true;
        });
    }
    // The popup's own objects: the shade's subtree, or where the shade is a bare backdrop, the siblings
    // drawn after it.
    [[nodiscard]] bool inPopup(const engine::Object& o) const {
        // Needs a shade: it is dereferenced here, so covered tests it for null before calling.
        if (&o == shade || o.isDescendantOf(*shade)) return true;
        // A shade with children holds the popup itself, so its siblings are not part of it; a
        // shade without a parent has no siblings to look at.
        if (shade->childCount() > 0 || !shade->parent()) return false;
        // Climbs to the ancestor that is a sibling of the shade and compares that one's order, so
        // a label deep in a panel goes with its panel.
        for (const engine::Object* p = &o; p; p = p->parent())
            if (p->parent() == shade->parent()) return orderOf(*p) > orderOf(*shade);
        return false;
    }
    // Drawn under the modal popup: a person cannot reach it, and it only shows dimmed.
    [[nodiscard]] bool covered(const engine::Object& o) const {
        return shade && orderOf(o) < orderOf(*shade) && !inPopup(o);
    }
    // Draw order; the roots, which the walk does not list, come before everything.
    [[nodiscard]] std::size_t orderOf(const engine::Object& o) const {
        const auto it = order.find(&o);
        // The first object walked gets 1, which keeps it apart from the 0 of unlisted ones.
        return it == order.end() ? 0 : it->second + 1;
    }
};

}  // namespace

// Bounds the object's four corners after they are moved to the window. All four are needed because
// a turned or mirrored object has other corners outermost: a 10 by 10 square turned by 45 degrees
// gives a box about 14 wide at scale 1. The box starts inverted so that the first corner sets
// every side.
Box screenBox(const engine::Object& o) {
    const engine::Input& in = o.world().input();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    const float hx = o.size.x / 2, hy = o.size.y / 2;
    for (const engine::Vec2 corner : {engine::Vec2{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}) {
        const engine::Vec2 s = in.sceneToScreen(o.localToWorld(corner));
        b.left = std::min(b.left, s.x);
        b.right = std::max(b.right, s.x);
        b.top = std::min(b.top, s.y);
        b.bottom = std::max(b.bottom, s.y);
    }
    return b;
}

// A box side of 0 or less sets no limit. Height may run over by half a line: with a line height of
// 20 and a box of 50, a text 60 high passes and one of 61 fails. widestWord comes from unwrapped
// words, so a word too long for the box counts even if the wrapped surface came out narrower.
bool fits(const TextSize& size, float boxW, float boxH) noexcept {
    if (boxW > 0 && float(std::max(size.width, size.widestWord)) > boxW + 1) return false;
    if (boxH > 0 && float(size.height) > boxH + 0.5f * float(size.lineHeight)) return false;
    return true;
}

// Returns the word that would be read where a picture belongs, or an empty string when a PNG
// exists or the recipe writes none.
std::string wordOf(const frontend::Art& art, const std::filesystem::path& artDir,
                   const std::string& picture) {
    std::error_code ec;
    // The error_code overload treats a failed lookup as no file instead of throwing.
    if (std::filesystem::is_regular_file(artDir / (picture + ".png"), ec)) return {};
    // "Food/Soup" gives "Soup". Without a slash, npos + 1 wraps to 0 and the whole name stays.
    const std::string own = picture.substr(picture.find_last_of('/') + 1);
    const frontend::Recipe* r = art.recipeFor(picture);
    if (!r) return own;  // the labelled box of a name nothing knows
    if (r->label == "*") return own;
    // A label counts here only for a recipe without shapes; with shapes, their text decides below.
    if (r->shapes.empty() && hasWord(r->label)) return r->label;
    // A picture that writes a word on itself (a bowl labelled with its sauce) still stands in for one.
    for (const frontend::Shape& shape : r->shapes)
        if (shape.kind == frontend::Shape::Kind::Text && hasWord(shape.text)) return shape.text;
    return {};
}

// Any space or punctuation other than '_' and '/' rules a text out. "IconCoin" passes by its inner
// capital, "Bowl_2" by a digit after a letter and "Food/soup" by its slash, while "Hello" has none
// of these.
bool looksLikeAssetName(const std::string& text) {
    if (text.size() < 4) return false;
    bool lower = false, camel = false, digitAfterLetter = false, letter = false, folder = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '_' && c != '/') return false;
        // lower still describes the previous character here, so it must be updated after this
        // test.
        if (std::isupper(c) && lower) camel = true;
        if (c == '/' && letter) folder = true;
        if (std::isdigit(c) && letter) digitAfterLetter = true;
        lower = std::islower(c) != 0;
        letter = letter || std::isalpha(c);
    }
    // Names start with a capital; a word like "iPhone" does not.
    return std::isupper(static_cast<unsigned char>(text[0])) && (camel || digitAfterLetter || folder);
}

// A small memory surface is enough for a software renderer, so no window is opened. The art comes
// last because it is built on the renderer and the fonts.
Eye::Eye(const std::filesystem::path& dataDir) : artDir_(dataDir / "art") {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    fonts_ = std::make_unique<frontend::Fonts>(dataDir);
    art_ = std::make_unique<frontend::Art>(renderer_, *fonts_, dataDir);
}

// Releases in reverse order of building: the art before the fonts and renderer it was given, and
// the renderer before the surface it draws into.
Eye::~Eye() {
    art_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Sizes are cached by every input that affects them, since shrinking a text can ask for several
// pixel sizes. A text whose font is unavailable is cached as a default TextSize.
TextSize Eye::measure(const std::string& text, int pixels, bool bold, int wrap) {
    const auto key = std::make_tuple(pixels, bold, wrap, text);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    TextSize out;
    // A negative wrap is raised to 0 because it would turn into a huge Uint32.
    if (TTF_Font* font = fonts_->get(pixels, bold, frontend::scriptOf(text))) {
        // The renderer's own call, so wrapping and shaping come out the same.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                            Uint32(std::max(0, wrap)))) {
            out.width = s->w;
            out.height = s->h;
            SDL_FreeSurface(s);
        }
        out.lineHeight = TTF_FontLineSkip(font);
        const frontend::Script script = frontend::scriptOf(text);
        // Words are split at spaces, so a script written without them would count a whole sentence
        // as one word and fail fits.
        if (script == frontend::Script::Latin || script == frontend::Script::Arabic) {
            std::string word;
            const auto measureWord = [&] {
                int w = 0, h = 0;
                if (!word.empty() && TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0)
                    out.widestWord = std::max(out.widestWord, w);
                word.clear();
            };
            for (char c : text) {
                if (c == ' ' || c == '\n') {
                    measureWord();
                } else {
                    word += c;
                }
            }
            // The last word has no space after it to trigger its measuring.
            measureWord();
        }
    }
    return sizes_.emplace(key, out).first->second;
}

// Picks the variant the animator would show: a true bool with a variant wins over the state, and
// among bools the last in the container's order wins. Without a match the plain sprite stands.
std::string Eye::drawnPicture(const engine::Object& o, const std::string& sprite) {
    if (auto* anim = o.get<engine::Animator>(); anim && anim->enabled()) {
        const auto& bools = anim->bools();
        for (auto it = bools.rbegin(); it != bools.rend(); ++it)
            if (it->second)
                if (const std::string* v = art_->variant(sprite, it->first)) return *v;
        if (!anim->state().empty())
            if (const std::string* v = art_->variant(sprite, anim->state())) return *v;
    }
    return sprite;
}

void Eye::look(engine::World& world, const std::string& state, const std::string& lang, Checks checks,
               std::vector<Finding>& out) {
    const Scene scene(world);
    // Window pixels per scene unit, used for the text sizes below.
    const float s = world.input().camera().scale(kWindowWidth, kWindowHeight);

    if (checks.overlap) {
        struct Hit {
            const engine::Object* handler;
            Box box;
        };
        std::vector<Hit> hits;
        for (engine::Object* o : scene.objects) {
            if (!o->raycastTarget || scene.covered(*o)) continue;
            const engine::Object* handler = handlerOf(o);
            const Box box = intersect(screenBox(*o), kWindow);
            // A full-window area would overlap every button, so it is left out, as are areas
            // wholly off screen.
            if (!handler || box.empty() || coversWindow(box)) continue;
            hits.push_back({handler, box});
        }
        for (std::size_t i = 0; i < hits.size(); ++i)
            for (std::size_t j = i + 1; j < hits.size(); ++j) {
                if (hits[i].handler == hits[j].handler) continue;
                const Box both = overlapOf(hits[i].box, hits[j].box);
                if (both.empty()) continue;
                std::string a = hits[i].handler->path(), b = hits[j].handler->path();
                // Sorted paths give the same line whichever of the two is drawn first.
                if (b < a) std::swap(a, b);
                out.push_back({"overlap " + state + ": " + a + " ~ " + b, px(both)});
            }
    }

    if (checks.modal && scene.shade) {
        // A grid of presses over the whole window: each must stay inside the popup.
        constexpr int kColumns = 32, kRows = 18;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                // Presses land in the middle of each cell: in a window 1280 wide a column is 40,
                // so the first is at 20 and the last at 1260.
                const engine::Vec2 at{(float(x) + 0.5f) * kWindowWidth / kColumns,
                                      (float(y) + 0.5f) * kWindowHeight / kRows};
                engine::Object* reached = autoplay::pressedAt(world, world.input().screenToScene(at));
                if (!reached || scene.inPopup(*reached)) continue;
                std::ostringstream where;
                where << "press at " << at.x << "," << at.y << " over " << scene.shade->path();
                // An object reached from several points repeats this line, with the point
                // differing in the detail.
                out.push_back({"modal " + state + ": " + reached->path() + " reached", where.str()});
            }
    }

    for (engine::Object* o : scene.objects) {
        if (scene.covered(*o)) continue;
        const Box box = screenBox(*o);
        if (checks.word) {
            // A picture that is transparent, unfilled, without size or off screen shows no word to
            // anyone.
            if (const auto* img = o->get<engine::Image>();
                img && img->enabled() && !img->sprite.empty() && img->color.a > 0 && img->fill() > 0 &&
                o->size.x > 0 && o->size.y > 0 && !intersect(box, kWindow).empty()) {
                // Judges the variant in view, while the detail names the sprite the image was set
                // to.
                const std::string word = wordOf(*art_, artDir_, drawnPicture(*o, img->sprite));
                if (!word.empty())
                    out.push_back({"word " + state + ": " + o->path() + " \"" + word + "\"", img->sprite});
            }
        }
        const auto* text = o->get<engine::Text>();
        if (!text || !text->enabled() || text->text.empty() || text->color.a <= 0) continue;
        if (checks.word && lang == "en" && looksLikeAssetName(text->text))
            out.push_back({"word " + state + ": " + o->path() + " \"" + text->text + "\"", "a text"});
        // Numbers and signs read the same in every language: judged once, in English.
        if (!checks.text || (lang != "en" && !hasLetters(text->text))) continue;
        const engine::Vec3 scale = o->lossyScale();
        // A mirrored object has a negative scale, but its text still needs a positive size. A font
        // size of 20 at sy 1.5 is measured at 30 pixels.
        const float sx = s * std::fabs(scale.x), sy = s * std::fabs(scale.y);
        if (sy <= 0) continue;
        int pixels = std::clamp(int(std::lround(text->fontSize * sy)), 4, 400);
        // Without a box width there is nothing to wrap to, and the shrinking below is skipped as
        // well.
        const int wrap = o->size.x > 0 ? int(o->size.x * sx) : 0;
        // Drawn as the window draws it: a text that shrinks takes the size at which it fits.
        if (text->shrinkToFit && wrap > 0)
            pixels = engine::fittedPixels(pixels, float(wrap), float(int(o->size.y * sy)),
                                          [&](int p) { return measure(text->text, p, text->bold, wrap); });
        const TextSize drawnSize = measure(text->text, pixels, text->bold, wrap);
        const engine::Vec2 centre = world.input().sceneToScreen(o->position().xy());
        // The object's position is the middle of its box. For a centre at 100, a box 200 wide and
        // a text 50 wide, the left edge is 75 when centred, 0 when left-aligned and 150 when
        // right-aligned. Without a box width the text stays centred whatever its alignment.
        float left = centre.x - float(drawnSize.width) / 2;
        if (o->size.x > 0 && text->align == engine::TextAlign::Left) left = centre.x - o->size.x * sx / 2;
        if (o->size.x > 0 && text->align == engine::TextAlign::Right)
            left = centre.x + o->size.x * sx / 2 - float(drawnSize.width);
        const Box ink{left, centre.y - float(drawnSize.height) / 2, left + float(drawnSize.width),
                      centre.y + float(drawnSize.height) / 2};
        // Text wholly outside the window gets neither finding below.
        if (intersect(ink, kWindow).empty()) continue;
        std::ostringstream detail;
        detail << engine::quoted(text->text) << " " << drawnSize.width << "x" << drawnSize.height << " px at "
               << pixels << " px in a box of " << int(o->size.x * sx) << "x" << int(o->size.y * sy);
        const std::string head = "text " + state + " [" + lang + "]: " + o->path();
        if (!fits(drawnSize, o->size.x * sx, o->size.y * sy))
            out.push_back({head + " does not fit", detail.str()});
        // Tested apart from the fit, so one text can give both findings; inside allows a pixel
        // over the edge.
        if (!inside(ink, kWindow) && !scrolls(*o))
            out.push_back({head + " cut at the window's edge", detail.str()});
    }
}

}  // namespace screencheck
