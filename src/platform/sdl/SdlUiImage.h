#pragma once
// Pictures on canvases: plain, nine-sliced by the sprite's border, or under a rounded mask.
#include "engine/Math.h"
#include "platform/sdl/SdlDraw.h"

class Image;
class RawImage;
struct UiNode;
struct Rect;

namespace sdl {

SDL_FRect ToPixels(const DrawContext& ctx, const Rect& canvas);
SDL_FRect Intersect(const SDL_FRect& a, const SDL_FRect& b);
Color Shade(Color c, const UiNode& node);

// `clip` is the clip rect in force, which a partly filled sliced image narrows for a moment.
void DrawImage(DrawContext& ctx, const Image& img, SDL_FRect dest, const UiNode& node,
               const SDL_FRect& clip);
void DrawRawImage(DrawContext& ctx, const RawImage& img, const SDL_FRect& dest, const UiNode& node);
// A rounded rect of one colour with soft edges; `radius` in output pixels.
void FillRounded(DrawContext& ctx, const SDL_FRect& rect, float radius, Color c);

}  // namespace sdl
