/*
 * Small float structs for positions, colours and rectangles, usable as soon as they are
 * default-made. Arithmetic returns new values and leaves its operands alone, so expressions chain,
 * as Lerp does with the vector operators. Equality compares members exactly, with no tolerance, so
 * results that differ by rounding are unequal.
 */
#pragma once
// Plain value types shared by the engine and the game.
#include <cmath>

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 one() { return {1, 1, 1}; }
    // t is not clamped: from 2 to 6, t = 0.5 gives 4 and t = 1.5 runs past the end to 8.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) {
        Vector3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB with full opacity.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // Each shift brings one byte to the bottom and the mask drops the rest: 0xFF8000 gives r =
        // 1, g = 128/255 and b = 0.
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f,
                alpha};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the top-left corner
    constexpr bool Contains(Vector2 p) const {
        // The right and bottom edges are outside, so a point on an edge two rectangles share is
        // not in both; zero width or height contains nothing.
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    constexpr bool operator==(const Rect&) const = default;
};
