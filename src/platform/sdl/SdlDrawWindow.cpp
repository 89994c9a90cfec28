/*
 * Blends fills and copies on the CPU, straight into the window's surface, while SDL's software
 * renderer draws there unscaled. Both entry points turn down blend modes or pixels they don't
 * handle, then get the surface, the touchable area and the viewport's origin from one shared
 * helper. They move their rect by that origin, cut it to the area and pass the rows to the blend
 * loops. False means nothing was blended and SDL must draw; true also covers a rect that was cut
 * away entirely.
 */
#include "platform/sdl/SdlDrawWindow.h"

#include "platform/sdl/SdlDrawBlend.h"

namespace sdl {
namespace {

// The window's pixels with what the renderer queued drawn into them, and the area its viewport
// and clip let a command touch; null where these blends do not stand in for SDL's.
SDL_Surface* WindowTarget(SDL_Renderer* r, SDL_Rect& area, SDL_Point& origin) {
    if (SDL_GetRenderTarget(r)) return nullptr;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(r, &sx, &sy);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    SDL_Window* window = SDL_RenderGetWindow(r);
    if (sx != 1 || sy != 1 || lw || lh || !window) return nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    // The blend reads what lies beneath it, so commands still queued must land first; later they
    // would paint over it.
    if (SDL_RenderFlush(r) != 0) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(s)) return nullptr;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(r, &viewport);
    origin = {viewport.x, viewport.y};
    SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&viewport, &whole, &area)) return nullptr;
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(r, &clip);
        // SDL reports the clip relative to the viewport: clip x 5 in a viewport at x 10 is window
        // x 15.
        clip.x += viewport.x;
        clip.y += viewport.y;
        // A clip that hides everything gives an empty area, not null: the callers then draw
        // nothing and still report success.
        if (!SDL_IntersectRect(&clip, &area, &area)) area = {0, 0, 0, 0};
    }
    return s;
}

PixelRows At(SDL_Surface* s, int x, int y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
    return {reinterpret_cast<uint32_t*>(row) + x, s->pitch};
}

}  // namespace

bool FillOnWindow(SDL_Renderer* r, const SDL_FRect& rect, SDL_Color c, SDL_BlendMode blend) {
    if (blend != SDL_BLENDMODE_BLEND) return false;
    SDL_Rect area{};
    SDL_Point origin{};
    SDL_Surface* s = WindowTarget(r, area, origin);
    if (!s) return false;
    // As the software renderer rounds a fill's rect.
    SDL_Rect fill{int(rect.x) + origin.x, int(rect.y) + origin.y, SDL_max(int(rect.w), 1),
                  SDL_max(int(rect.h), 1)};
    SDL_Rect cut{};
    if (SDL_IntersectRect(&fill, &area, &cut)) BlendFill(At(s, cut.x, cut.y), cut.w, cut.h, c);
    return true;
}

bool CopyOnWindow(SDL_Renderer* r, const SDL_Surface& src, SDL_Point at, SDL_Color mod,
                  SDL_BlendMode blend) {
    if (blend != SDL_BLENDMODE_BLEND || src.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(&src))
        return false;
    SDL_Rect area{};
    SDL_Point origin{};
    SDL_Surface* s = WindowTarget(r, area, origin);
    if (!s) return false;
    SDL_Rect dest{at.x + origin.x, at.y + origin.y, src.w, src.h};
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&dest, &area, &cut)) return true;
    // Skips source rows and columns cut off at the top and left: with dest.x -3 and cut.x 0,
    // reading starts at column 3.
    const auto* row =
        static_cast<const uint8_t*>(src.pixels) + ptrdiff_t(cut.y - dest.y) * src.pitch;
    ConstPixelRows from{reinterpret_cast<const uint32_t*>(row) + (cut.x - dest.x), src.pitch};
    // The AND is 255 only when all four are 255.
    if ((mod.r & mod.g & mod.b & mod.a) == 255)
        BlendPlain(from, At(s, cut.x, cut.y), cut.w, cut.h);
    else
        BlendTinted(from, At(s, cut.x, cut.y), cut.w, cut.h, mod);
    return true;
}

}  // namespace sdl
