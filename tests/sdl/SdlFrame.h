#pragma once
// Pixels read back from the SDL backend, with the few questions the rendering tests ask of them.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/Math.h"

struct SdlFrame {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;

    uint32_t At(int x, int y) const { return argb[size_t(y) * size_t(w) + size_t(x)]; }
    static bool Near(uint32_t px, Color c, int tolerance) {
        auto ch = [&](int shift, float v) {
            return std::abs(int((px >> shift) & 255) - int(v * 255 + 0.5f)) <= tolerance;
        };
        return ch(16, c.r) && ch(8, c.g) && ch(0, c.b);
    }
    bool NearAt(int x, int y, Color c, int tolerance = 12) const {
        return Near(At(x, y), c, tolerance);
    }
    // Pixels within `tolerance` of `c` in the screen rect (top-left corner, clipped to the frame).
    int Count(Rect r, Color c, int tolerance = 40) const {
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.h)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.w)); ++x)
                n += Near(At(x, y), c, tolerance);
        return n;
    }
};
