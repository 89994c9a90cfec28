#pragma once
// Blends the software renderer cannot do quickly, done straight on the window's pixels (see
// SdlDrawBlend.h) at exactly the pixels SDL would touch: the same rounding of the rect, the same
// clip. Only where the renderer draws into the window in the format those blends know; elsewhere
// (a target texture, a GPU renderer, another format) they return false and SDL draws.
#include <SDL.h>

namespace sdl {

// A blended fill of `rect` with `c`, as SDL_RenderFillRectF.
bool FillOnWindow(SDL_Renderer* r, const SDL_FRect& rect, SDL_Color c, SDL_BlendMode blend);
// `src` (ARGB8888) tinted by `mod` (or not) and blended with its top left corner at `at`, as
// SDL_RenderCopyF of a texture of those pixels one to one.
bool CopyOnWindow(SDL_Renderer* r, const SDL_Surface& src, SDL_Point at, SDL_Color mod,
                  SDL_BlendMode blend);

}  // namespace sdl
