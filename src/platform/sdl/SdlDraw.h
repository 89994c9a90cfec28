#pragma once
// Drawing passes over the scene, shared by the backend's frame and its read-back.
#include <functional>

#include "engine/Math.h"
#include "platform/sdl/SdlDrawList.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextures.h"

class World;
class ParticleEffect;

namespace sdl {

struct DrawContext {
    SDL_Renderer* renderer;
    TextureCache& textures;
    TextRenderer& text;
    SDL_FRect viewport;  // the game's reference area, fitted, in output pixels
    float canvasScale;   // output pixels per reference pixel
    SDL_FRect output;    // the whole output; the canvas and the background reach its edges
    DrawList& list;      // what the passes draw, run once the frame is complete
};

// The game area (`reference` fitted) for an output of `w` x `h` pixels, as the engine's screen
// math lays it out.
SDL_FRect ViewportFor(int w, int h, Vector2 reference);
SDL_Rect PixelRect(const SDL_FRect& r);  // edges rounded to whole pixels
bool Overlaps(const SDL_FRect& a, const SDL_FRect& b);

inline SDL_Color ToSdl(Color c) { return ToSdl(c.r, c.g, c.b, c.a); }

// The first active camera's background colour over the whole output (black without a camera).
void DrawBackground(DrawContext& ctx, const World& world);
// World objects (sprites, lines, particles) seen by the first active camera; false without one.
// `drawUnder` runs first, unless an opaque world picture covers the whole output so that nothing
// drawn before the world would be seen.
bool DrawWorld(DrawContext& ctx, const World& world, const std::function<void()>& drawUnder);
// Canvases with their widgets: those of negative sorting order (backdrops) behind the world, the
// rest above it.
enum class UiLayer { behindWorld, aboveWorld };
void DrawUi(DrawContext& ctx, const World& world, UiLayer layer);
// A particle effect on a world object, its lengths in world units.
void DrawWorldParticles(DrawContext& ctx, const ParticleEffect& fx, Vector3 eye,
                        float pixelsPerUnit);

}  // namespace sdl
