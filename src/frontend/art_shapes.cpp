// Vector shapes by signed distance: every edge gets one pixel of blend, so small pictures stay smooth.
#include "frontend/art_shapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace frontend {
namespace {

// Turns the text fields of a shape into a checked Shape and rasterises shapes onto a canvas held
// in memory. parseShape settles how many numbers each kind carries, and paint indexes them on that
// promise, so a Shape built another way must keep the same counts. paint maps the numbers through
// a Placement, measures how far pixel centres lie inside the outline and turns that into coverage,
// which over blends. blend mixes a ready surface into the same pixels, so the order of paint and
// blend calls is the order of the layers. toSurface converts the result for SDL.
struct V2 {
    float x, y;
};
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator*(V2 a, float k) {
    return {a.x * k, a.y * k};
}
float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float len(V2 a) {
    return std::sqrt(dot(a, a));
}

// Distances are positive inside a shape, in canvas pixels.
float insideBox(V2 p, V2 c, float hx, float hy, float r) {
    // A radius above the smaller half size would make the inner box negative, so it is cut there
    // and the short sides become half circles.
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    const float qx = std::fabs(p.x - c.x) - (hx - r), qy = std::fabs(p.y - c.y) - (hy - r);
    if (qx <= 0 && qy <= 0) return r - std::max(qx, qy);
    const float outside = len({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f);
    return r - outside;
}

// An estimate rather than the exact distance, except for circles: radius 10 and a point 6 from the
// centre give k0 0.6 and k1 0.06, so 4. An ellipse without width or height counts as far outside
// everywhere.
float insideEllipse(V2 p, V2 c, float rx, float ry) {
    if (rx <= 0 || ry <= 0) return -1e9f;
    const V2 q = p - c;
    const float k0 = len({q.x / rx, q.y / ry}), k1 = len({q.x / (rx * rx), q.y / (ry * ry)});
    // At the centre k1 is zero and the division below would fail; the nearest edge there is the
    // smaller radius away.
    if (k1 <= 1e-6f) return std::min(rx, ry);
    return -k0 * (k0 - 1) / k1;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed by a sideways ray from p, so overlapping parts of a self-crossing outline
// count as outside when crossed an even number of times. The outline closes itself from the last
// point to the first, and v must not be empty.
float insidePolygon(V2 p, const std::vector<V2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V2 e = v[j] - v[i], w = p - v[i];
        // t is the nearest spot along the edge, held between its two ends. The small floor keeps
        // two equal neighbouring points from dividing by zero.
        const float t = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-6f), 0.0f, 1.0f);
        const V2 b = w - e * t;
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return -s * std::sqrt(d);
}

// Unlike the polygon, the path stays open and has no inside: the result is the plain distance to
// the nearest segment. A single point has no segment and is measured directly, while an empty path
// is far from everything.
float distanceToPath(V2 p, const std::vector<V2>& v) {
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const V2 e = v[i + 1] - v[i], w = p - v[i];
        const float t = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-6f), 0.0f, 1.0f);
        d = std::min(d, len(w - e * t));
    }
    if (v.size() == 1) d = len(p - v[0]);
    return d;
}

// Points along an ellipse arc: cx cy rx ry from to, in degrees.
template <class Map>
std::vector<V2> arcPoints(const std::vector<float>& n, Map&& map) {
    constexpr int kSteps = 32;
    std::vector<V2> v;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (n[4] + (n[5] - n[4]) * float(i) / kSteps) * std::numbers::pi_v<float> / 180;
        v.push_back(map(n[0] + n[2] * std::cos(a), n[1] + n[3] * std::sin(a)));
    }
    return v;
}

// t runs from 0 for all of a to 1 for all of b and must stay in that range to fit a byte; 100 and
// 200 at 0.25 give 125.
SDL_Color mix(SDL_Color a, SDL_Color b, float t) {
    const auto ch = [t](Uint8 x, Uint8 y) { return Uint8(float(x) + float(y - x) * t + 0.5f); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// Numbers are separated by spaces alone, so "1,2" fails at the comma. Empty or blank text succeeds
// and adds nothing, which is how an omitted thickness passes. On failure the numbers read so far
// remain in `out`.
bool parseFloats(std::string_view s, std::vector<float>& out) {
    while (!s.empty()) {
        const auto a = s.find_first_not_of(' ');
        if (a == std::string_view::npos) break;
        s.remove_prefix(a);
        float v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars also accepts "inf" and "nan", which would spoil every later distance, so they
        // are refused here.
        if (ec != std::errc() || !std::isfinite(v)) return false;
        out.push_back(v);
        s.remove_prefix(static_cast<std::size_t>(end - s.data()));
        if (!s.empty() && s.front() != ' ') return false;
    }
    return true;
}

}  // namespace

// Takes "#rrggbb" or "#rrggbbaa"; "#ff8000" becomes 255, 128, 0 with full alpha.
std::optional<SDL_Color> parseColor(std::string_view s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    unsigned long v = 0;
    const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
    // Parsing must reach the end of the text, otherwise "#12zz34" would pass as the number 0x12.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (s.size() == 7) return SDL_Color{Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
    return SDL_Color{Uint8(v >> 24), Uint8(v >> 16), Uint8(v >> 8), Uint8(v)};
}

// Checks the fields in turn and stops at the first bad one, with `why` saying what is wrong; on
// success `why` is left untouched. An empty colour is no error: that part of the shape simply has
// no colour.
std::optional<Shape> parseShape(std::string_view kind, std::string_view fill, std::string_view line,
                                std::string_view thick, std::string_view at, std::string text,
                                std::string& why) {
    using K = Shape::Kind;
    struct Named {
        std::string_view name;
        K kind;
        std::size_t least, most;  // how many numbers `at` takes
    };
    // The gap between least and most covers optional numbers, such as a rectangle's corner radius
    // or the angle of stripes. A polygon needs three points and may have up to 32; a line needs
    // two.
    constexpr Named kinds[] = {
        {"rect", K::Rect, 4, 5},   {"ellipse", K::Ellipse, 4, 4}, {"circle", K::Circle, 3, 3},
        {"poly", K::Poly, 6, 64},  {"line", K::Line, 4, 64},      {"arc", K::Arc, 6, 6},
        {"chord", K::Chord, 6, 6}, {"stripes", K::Stripes, 5, 6}, {"use", K::Use, 4, 4},
        {"text", K::Text, 3, 3},   {"emoji", K::Emoji, 4, 4}};
    const auto named =
        std::find_if(std::begin(kinds), std::end(kinds), [&](const Named& n) { return n.name == kind; });
    if (named == std::end(kinds)) {
        why = "unknown shape \"" + std::string(kind) + "\"";
        return std::nullopt;
    }
    Shape s;
    s.kind = named->kind;
    s.text = std::move(text);
    // Points come in pairs, so an odd count for a polygon or line would leave an x without its y.
    if (!parseFloats(at, s.at) || s.at.size() < named->least || s.at.size() > named->most ||
        ((s.kind == K::Poly || s.kind == K::Line) && s.at.size() % 2 != 0)) {
        why = "bad numbers \"" + std::string(at) + "\" for " + std::string(kind);
        return std::nullopt;
    }
    if (!fill.empty() && !(s.fill = parseColor(fill))) {
        why = "bad fill colour \"" + std::string(fill) + "\"";
        return std::nullopt;
    }
    if (!line.empty() && !(s.line = parseColor(line))) {
        why = "bad line colour \"" + std::string(line) + "\"";
        return std::nullopt;
    }
    std::vector<float> width;
    if (!parseFloats(thick, width) || width.size() > 1 || (!width.empty() && width[0] < 0)) {
        why = "bad thickness \"" + std::string(thick) + "\"";
        return std::nullopt;
    }
    s.thick = width.empty() ? 0 : std::min(width[0], 200.0f);
    if ((s.kind == K::Use || s.kind == K::Text || s.kind == K::Emoji) && s.text.empty()) {
        why = std::string(kind) + " needs a text";
        return std::nullopt;
    }
    return s;
}

// A width or height of zero or less becomes 1, so there is always at least one pixel to address.
Canvas::Canvas(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(std::size_t(w_) * std::size_t(h_)) {}

// Stored colours are already multiplied by their alpha, so adding the new share to the kept share
// is enough. Coverage may lie outside 0 to 1, since callers pass raw distances, but x and y must
// be on the canvas because nothing here checks them. Half coverage of an opaque 200 over an opaque
// 100 gives 150.
void Canvas::over(int x, int y, SDL_Color c, float coverage) {
    const float a = c.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Px& p = px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
    if (a >= 1) {
        p = {c.r, c.g, c.b, 255};
        return;
    }
    const float keep = 1 - a;
    p.r = Uint8(c.r * a + p.r * keep + 0.5f);
    p.g = Uint8(c.g * a + p.g * keep + 0.5f);
    p.b = Uint8(c.b * a + p.b * keep + 0.5f);
    p.a = Uint8(255 * a + p.a * keep + 0.5f);
}

// Both ends are included and must lie on the canvas. An opaque colour replaces the pixels
// outright; a translucent one has to be blended pixel by pixel.
void Canvas::span(int y, int x0, int x1, SDL_Color c) {
    if (c.a == 255) {
        Px* row = &px_[std::size_t(y) * std::size_t(w_)];
        std::fill(row + x0, row + x1 + 1, Px{c.r, c.g, c.b, 255});
        return;
    }
    for (int x = x0; x <= x1; ++x) over(x, y, c, 1);
}

template <class Fn>
void Canvas::eachPixel(float x0, float y0, float x1, float y1, Fn&& fn) {
    const int ax = std::max(0, int(std::floor(x0))), ay = std::max(0, int(std::floor(y0)));
    const int bx = std::min(w_ - 1, int(std::ceil(x1))), by = std::min(h_ - 1, int(std::ceil(y1)));
    for (int y = ay; y <= by; ++y)
        for (int x = ax; x <= bx; ++x) fn(x, y, V2{x + 0.5f, y + 0.5f});
}

void Canvas::paint(const Shape& s, const Placement& at) {
    using K = Shape::Kind;
    const auto& n = s.at;
    // A line has one thickness even when the two axes scale differently, so it uses their average:
    // scales of 1 and 3 double it. Magnitudes are used because a negative scale mirrors the shape.
    const float scale = (std::fabs(at.sx) + std::fabs(at.sy)) * 0.5f;
    const float thick = s.thick * scale;
    const auto map = [&](float x, float y) { return V2{at.ox + at.sx * x, at.oy + at.sy * y}; };
    // Closed shapes: the fill inside, the line along the inner edge of the outline.
    // Closed shapes: the fill inside, the line along the inner edge of the outline. Pixels of `core`
    // (half sizes about `mid`, at least a line and a pixel in from every edge) are plain fill, or nothing
    // for an outline, so large pictures measure distances only near their edges.
    const auto closed = [&](float x0, float y0, float x1, float y1, V2 mid, V2 core, auto&& inside) {
        if (!s.fill && !s.line) return;
        // These limits describe an empty range, so without a usable core the skip test below
        // matches no pixel.
        int cx0 = 0, cx1 = -1, cy0 = 0, cy1 = -1;
        if (core.x > 0 && core.y > 0) {
            // Only pixels whose centres fall inside the core are taken: a middle of 50 and a half
            // size of 20 give 30 to 69.
            cx0 = std::max(0, int(std::ceil(mid.x - core.x - 0.5f)));
            cx1 = std::min(w_ - 1, int(std::floor(mid.x + core.x - 0.5f)));
            cy0 = std::max(0, int(std::ceil(mid.y - core.y - 0.5f)));
            cy1 = std::min(h_ - 1, int(std::floor(mid.y + core.y - 0.5f)));
            for (int y = cy0; s.fill && y <= cy1 && cx0 <= cx1; ++y) span(y, cx0, cx1, *s.fill);
        }
        eachPixel(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](int x, int y, V2 p) {
            // The core has been painted already, and a second pass would make a translucent fill
            // darker there.
            if (x >= cx0 && x <= cx1 && y >= cy0 && y <= cy1) return;
            const float d = inside(p);
            if (d <= -0.5f) return;
            // An edge running through the pixel's centre gives half coverage; half a pixel further
            // in gives full coverage.
            const float edge = std::clamp(d + 0.5f, 0.0f, 1.0f);
            if (s.line && thick > 0) {
                // One blend of the line and fill colours, so their seam stays opaque.
                const float inward = std::clamp(d - thick + 0.5f, 0.0f, 1.0f);
                if (!s.fill)
                    over(x, y, *s.line, edge * (1 - inward));
                else
                    over(x, y,
                         inward >= 1   ? *s.fill
                         : inward <= 0 ? *s.line
                                       : mix(*s.line, *s.fill, inward),
                         edge);
            } else if (s.fill) {
                over(x, y, *s.fill, edge);
            }
        });
    };
    // A path takes the line colour, or the fill colour when no line colour is set. Each pixel is
    // blended once by its distance to the whole path, so joints and ends come out round and
    // translucent strokes do not darken where segments meet.
    const auto stroke = [&](const std::vector<V2>& path) {
        const std::optional<SDL_Color> ink = s.line ? s.line : s.fill;
        if (!ink || path.empty() || thick <= 0) return;
        float x0 = path[0].x, y0 = path[0].y, x1 = x0, y1 = y0;
        for (const V2& p : path) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const float half = thick / 2;
        eachPixel(x0 - half - 1, y0 - half - 1, x1 + half + 1, y1 + half + 1,
                  [&](int x, int y, V2 p) { over(x, y, *ink, half - distanceToPath(p, path) + 0.5f); });
    };
    switch (s.kind) {
        case K::Rect: {
            const V2 c = map(n[0], n[1]);
            const float hx = std::fabs(n[2] * at.sx) / 2, hy = std::fabs(n[3] * at.sy) / 2;
            // The radius follows the smaller scale, so corners stay circular under uneven scaling.
            const float r = (n.size() > 4 ? n[4] : 0) * std::min(std::fabs(at.sx), std::fabs(at.sy));
            const float m = std::max(r, thick) + 1;
            closed(c.x - hx, c.y - hy, c.x + hx, c.y + hy, c, V2{hx - m, hy - m},
                   [&](V2 p) { return insideBox(p, c, hx, hy, r); });
            break;
        }
        case K::Ellipse:
        case K::Circle: {
            const V2 c = map(n[0], n[1]);
            // A circle gives its radius while an ellipse gives its full width and height, hence
            // the doubling before both are halved.
            const float rx = std::fabs((s.kind == K::Circle ? 2 * n[2] : n[2]) * at.sx) / 2;
            const float ry = std::fabs((s.kind == K::Circle ? 2 * n[2] : n[3]) * at.sy) / 2;
            // The box inside the ellipse, kept a line and two pixels from its edge.
            const float m = thick + 2, k = std::numbers::sqrt2_v<float> / 2;
            closed(c.x - rx, c.y - ry, c.x + rx, c.y + ry, c, V2{(rx - m) * k, (ry - m) * k},
                   [&](V2 p) { return insideEllipse(p, c, rx, ry); });
            break;
        }
        case K::Chord: {
            // The ellipse cut by the straight edge between the arc's ends, on the side of the arc's middle.
            const V2 c = map(n[0], n[1]);
            const float rx = std::fabs(n[2] * at.sx), ry = std::fabs(n[3] * at.sy);
            const auto on = [&](float degrees) {
                const float a = degrees * std::numbers::pi_v<float> / 180;
                return map(n[0] + n[2] * std::cos(a), n[1] + n[3] * std::sin(a));
            };
            const V2 a = on(n[4]), b = on(n[5]), m = on((n[4] + n[5]) / 2);
            // Perpendicular to the cut, then turned toward the arc's middle so that the kept side
            // is positive. With radius 10 and angles 0 to 180 the ends are (10, 0) and (-10, 0)
            // and the middle is (0, 10), so (0, -1) is flipped to (0, 1).
            V2 normal{a.y - b.y, b.x - a.x};
            const float length = std::max(len(normal), 1e-6f);
            normal = normal * (1 / length);
            if (dot(m - a, normal) < 0) normal = normal * -1;
            closed(c.x - rx, c.y - ry, c.x + rx, c.y + ry, V2{}, V2{},
                   [&](V2 p) { return std::min(insideEllipse(p, c, rx, ry), dot(p - a, normal)); });
            break;
        }
        case K::Poly: {
            std::vector<V2> v;
            for (std::size_t i = 0; i + 1 < n.size(); i += 2) v.push_back(map(n[i], n[i + 1]));
            float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
            for (const V2& p : v)
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
                y1 = std::max(y1, p.y);
            closed(x0, y0, x1, y1, V2{}, V2{}, [&](V2 p) { return insidePolygon(p, v); });
            break;
        }
        case K::Line: {
            std::vector<V2> v;
            for (std::size_t i = 0; i + 1 < n.size(); i += 2) v.push_back(map(n[i], n[i + 1]));
            stroke(v);
            break;
        }
        case K::Arc:
            stroke(arcPoints(n, map));
            break;
        case K::Stripes: {
            // Stripes are drawn in the fill colour alone; a line colour and thickness have no
            // effect on them.
            if (!s.fill) return;
            const V2 c = map(n[0], n[1]);
            const float hx = std::fabs(n[2] * at.sx) / 2, hy = std::fabs(n[3] * at.sy) / 2;
            const int count = std::clamp(int(n[4]), 1, 256);
            const float angle = (n.size() > 5 ? n[5] : 0) * std::numbers::pi_v<float> / 180;
            const float cs = std::cos(angle), sn = std::sin(angle);
            // Bars run across the box: `count` of them over its extent along the angle.
            const float extent = 2 * hx * std::fabs(cs) + 2 * hy * std::fabs(sn);
            const float period = extent / float(count);
            // Signed distance into the nearest bar, for a position u measured from the box's
            // centre. A bar fills the middle half of its period: over an extent of 40, four bars
            // have a period of 10, so each is 5 wide with 2.5 clear on both sides.
            const auto bar = [&](float u) {
                u += extent / 2;
                const float phase = u - period * std::floor(u / period);
                return period / 4 - std::fabs(phase - period / 2);
            };
            if (std::fabs(cs) < 1e-4f) {
                // Lying bars: one coverage a row, and whole runs inside the box.
                const int x0 = std::max(0, int(std::floor(c.x - hx))),
                          x1 = std::min(w_ - 1, int(std::ceil(c.x + hx)));
                const int y0 = std::max(0, int(std::floor(c.y - hy))),
                          y1 = std::min(h_ - 1, int(std::ceil(c.y + hy)));
                for (int y = y0; y <= y1; ++y) {
                    const float py = y + 0.5f;
                    // Coverage down the row is limited by the box's top or bottom and by the bar,
                    // whichever is closer.
                    const float row = std::min(hy - std::fabs(py - c.y), bar((py - c.y) * sn)) + 0.5f;
                    if (row <= 0) continue;
                    for (int x = x0; x <= x1; ++x) {
                        const float edge = hx - std::fabs(x + 0.5f - c.x) + 0.5f;
                        if (edge >= 1 && row >= 1) {
                            // Extends the run while the next pixel's centre is still fully inside,
                            // then paints it in one go; x moves to the run's last pixel so none is
                            // blended twice.
                            int end = x;
                            while (end + 1 <= x1 && hx - std::fabs(end + 1.5f - c.x) + 0.5f >= 1) ++end;
                            span(y, x, end, *s.fill);
                            x = end;
                        } else {
                            over(x, y, *s.fill, std::min(edge, row));
                        }
                    }
                }
                break;
            }
            eachPixel(c.x - hx, c.y - hy, c.x + hx, c.y + hy, [&](int x, int y, V2 p) {
                const float across = bar((p.x - c.x) * cs + (p.y - c.y) * sn);
                if (across <= -0.5f) return;
                over(x, y, *s.fill, std::min(insideBox(p, c, hx, hy, 0), across) + 0.5f);
            });
            break;
        }
        case K::Use:
        case K::Text:
        case K::Emoji:
            break;
    }
}

// The surface may hang over any side of the canvas, and the parts outside are skipped. A null
// surface or one that cannot be locked draws nothing. The surface is not freed here, so it stays
// with the caller.
void Canvas::blend(SDL_Surface* surface, int x0, int y0) {
    if (!surface || SDL_LockSurface(surface) != 0) return;
    for (int y = 0; y < surface->h; ++y) {
        if (y0 + y < 0 || y0 + y >= h_) continue;
        const auto* row = reinterpret_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (x0 + x < 0 || x0 + x >= w_) continue;
            Uint32 v = 0;
            // Pixel sizes differ between formats, so just that many bytes are copied into a zeroed
            // value before SDL decodes it.
            SDL_memcpy(&v, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
            SDL_Color c;
            SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
            over(x0 + x, y0 + y, c, 1);
        }
    }
    SDL_UnlockSurface(surface);
}

// The new surface belongs to the caller, who must free it; null means SDL could not create it. The
// canvas is left unchanged, so more can be painted afterwards.
SDL_Surface* Canvas::toSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* out = static_cast<Uint32*>(s->pixels);
    // The pitch is in bytes and can exceed the visible width, so rows are stepped by it rather
    // than by w_.
    const int pitch = s->pitch / 4;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Px& p = px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
            Uint32 r = p.r, g = p.g, b = p.b;
            // Divides the alpha back out, with rounding, because the surface holds plain colours:
            // a stored 100 at alpha 128 becomes 199. Alpha 255 needs no change, and alpha 0 would
            // divide by zero.
            if (p.a != 255 && p.a != 0) {
                r = std::min(255u, (r * 255 + p.a / 2) / p.a);
                g = std::min(255u, (g * 255 + p.a / 2) / p.a);
                b = std::min(255u, (b * 255 + p.a / 2) / p.a);
            }
            // The surface is ARGB8888: alpha in the top byte.
            out[y * pitch + x] = Uint32(p.a) << 24 | r << 16 | g << 8 | b;
        }
    return s;
}

}  // namespace frontend
