/*
 * Ties each SDL object to its matching free function through unique_ptr, and each library's
 * shutdown to a move-only guard. Objects should go before the guard of the library they came from,
 * since freeing them needs it still running. A small helper turns float colours into SDL's bytes.
 */
#pragma once
// Owning handles for SDL objects, so every window, texture, font and chunk is freed exactly once.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace sdl {

// The function is part of the type, so the deleter stores nothing.
template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* p) const {
        if (p) Free(p);
    }
};

using Window = std::unique_ptr<SDL_Window, Deleter<SDL_DestroyWindow>>;
using Renderer = std::unique_ptr<SDL_Renderer, Deleter<SDL_DestroyRenderer>>;
using Texture = std::unique_ptr<SDL_Texture, Deleter<SDL_DestroyTexture>>;
using Surface = std::unique_ptr<SDL_Surface, Deleter<SDL_FreeSurface>>;
using Font = std::unique_ptr<TTF_Font, Deleter<TTF_CloseFont>>;
using Chunk = std::unique_ptr<Mix_Chunk, Deleter<Mix_FreeChunk>>;

// A library or subsystem kept initialised for the lifetime of the guard.
class Guard {
  public:
    Guard() = default;
    explicit Guard(void (*quit)()) : quit_(quit) {}
    // The source is emptied, so the quit function runs once, from the new owner.
    Guard(Guard&& o) noexcept : quit_(o.quit_) { o.quit_ = nullptr; }
    Guard& operator=(Guard&& o) noexcept {
        if (this != &o) {
            Release();
            quit_ = o.quit_;
            o.quit_ = nullptr;
        }
        return *this;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { Release(); }
    explicit operator bool() const { return quit_ != nullptr; }

  private:
    void Release() {
        if (quit_) quit_();
        quit_ = nullptr;
    }
    void (*quit_)() = nullptr;
};

inline SDL_Color ToSdl(float r, float g, float b, float a) {
    // Clamps first, since converting an out-of-range float to Uint8 is undefined; adding 0.5
    // rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto c = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.f + 0.5f); };
    return {c(r), c(g), c(b), c(a)};
}

}  // namespace sdl
