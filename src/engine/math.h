// Small vector and colour types of the scene framework.
#pragma once

#include <cmath>

namespace engine {

// Plain value types for positions, scales and colours, with arithmetic that returns new values and
// leaves the operands alone. The lerp overloads for vectors and colours go component by component
// through the float one, so they share its behaviour. Equality compares the floats exactly, with
// no tolerance.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    // White with zero alpha, so a blend from clear() to white() changes only the alpha.
    static constexpr Color clear() { return {1, 1, 1, 0}; }
};

// t is not clamped: lerp(10, 20, 0.5f) gives 15 and lerp(10, 20, 1.5f) gives 25, so callers limit
// t themselves if they must stay between the ends.
[[nodiscard]] constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
[[nodiscard]] constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
[[nodiscard]] constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace engine
