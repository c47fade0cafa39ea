// Small vector pictures: shapes read from data/art/shapes.csv, painted with smooth edges into a canvas.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

// One shape of a picture, in the picture's own pixels (x right, y down). `at` holds its numbers:
// rect cx cy w h [radius] | ellipse cx cy w h | circle cx cy r | poly x y x y x y ... |
// line x y x y ... (a stroke) | arc cx cy rx ry from to (degrees, 0 right, 90 down; a stroke) |
// chord cx cy rx ry from to (that part of the ellipse, closed by a straight edge: a half bun, a shell) |
// stripes cx cy w h count [angle] (bars of the fill across the box) | use cx cy w h (the recipe named
// in `text`, fitted to the box) | text cx cy size (the text in the fill colour) | emoji cx cy w h (the
// colour emoji in `text`, fitted to the box). Stripes: `count` bars across the box, turned by `angle`
// degrees (0: upright bars side by side, 90: lying bars stacked).
struct Shape {
    enum class Kind { Rect, Ellipse, Circle, Poly, Line, Arc, Chord, Stripes, Use, Text, Emoji };
    Kind kind = Kind::Rect;
    std::optional<SDL_Color> fill, line;
    float thick = 0;
    std::vector<float> at;
    std::string text;
};

// A shape from its table cells; nothing, with the reason in `why`, when the cells do not make one.
[[nodiscard]] std::optional<Shape> parseShape(std::string_view kind, std::string_view fill,
                                              std::string_view line, std::string_view thick,
                                              std::string_view at, std::string text, std::string& why);
// "#rrggbb" or "#rrggbbaa"; nothing for anything else.
[[nodiscard]] std::optional<SDL_Color> parseColor(std::string_view s);

// Where a shape lands: canvas = offset + scale * shape point.
struct Placement {
    float sx = 1, sy = 1, ox = 0, oy = 0;
    [[nodiscard]] Placement then(float x, float y, float scaleX, float scaleY) const {
        return {sx * scaleX, sy * scaleY, ox + sx * x, oy + sy * y};
    }
};

// Colour pixels (premultiplied, 8 bits a channel) painted back to front with the usual "over" rule.
class Canvas {
  public:
    Canvas(int width, int height);
    [[nodiscard]] int width() const noexcept { return w_; }
    [[nodiscard]] int height() const noexcept { return h_; }

    // Paints one shape; Use, Text and Emoji are the caller's (they need recipes and fonts).
    void paint(const Shape& shape, const Placement& at);
    // Blends a surface (a rendered text) with its top left corner at (x, y).
    void blend(SDL_Surface* surface, int x, int y);
    // A new ARGB8888 surface of the canvas, or null.
    [[nodiscard]] SDL_Surface* toSurface() const;

  private:
    struct Px {
        Uint8 r = 0, g = 0, b = 0, a = 0;  // premultiplied
    };
    void over(int x, int y, SDL_Color c, float coverage);
    // A run of one row covered whole by one colour.
    void span(int y, int x0, int x1, SDL_Color c);
    // Calls fn(x, y) for the pixel centres of a box, clipped to the canvas.
    template <class Fn>
    void eachPixel(float x0, float y0, float x1, float y1, Fn&& fn);

    int w_, h_;
    std::vector<Px> px_;
};

}  // namespace frontend
