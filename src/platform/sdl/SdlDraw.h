#pragma once
// Drawing passes over the scene, shared by the backend's frame and its read-back.
#include "platform/Math.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextures.h"

class World;

namespace sdl {

struct DrawContext {
    SDL_Renderer* renderer;
    TextureCache& textures;
    TextRenderer& text;
    SDL_FRect viewport;  // the 9:16 game area in output pixels
    float canvasScale;   // output pixels per reference pixel
};

// The game area for an output of `w` x `h` pixels, as the engine's screen math lays it out.
SDL_FRect ViewportFor(int w, int h);
SDL_Rect PixelRect(const SDL_FRect& r);  // edges rounded to whole pixels
bool Overlaps(const SDL_FRect& a, const SDL_FRect& b);

inline SDL_Color ToSdl(Color c) { return ToSdl(c.r, c.g, c.b, c.a); }
inline void Tint(SDL_Texture* t, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

// World objects (sprites and lines) seen by the first active camera; returns false without one.
bool DrawWorld(DrawContext& ctx, const World& world);
// Canvases with their widgets, above the world.
void DrawUi(DrawContext& ctx, const World& world);

}  // namespace sdl
