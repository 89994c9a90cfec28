/*
 * Records a frame's drawing as commands, then drops, compares or runs them. Begin empties the
 * list; Copy, CopyEx, Fill and Geometry pass through Add, which stamps the current clip, the
 * touched bounds and a hash of what will be drawn. DropHidden uses the bounds to remove covered
 * commands, and the hashes let one frame be compared with another without drawing. The Run
 * functions replay commands in recorded order through DrawOne. Geometry lives in two shared arrays
 * that commands refer to by offset, so those arrays may only grow until the next Begin.
 */
#include "platform/sdl/SdlDrawList.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/sdl/SdlDrawListScaled.h"
#include "platform/sdl/SdlDrawWindow.h"

namespace sdl {
namespace {

// FNV-1a over the bytes of each field.
class Hasher {
  public:
    template <class T>
    Hasher& Add(const T& v) {
        // Fields are added one at a time rather than as a whole struct, whose padding bytes could
        // differ between equal commands.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
        return *this;
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 1469598103934665603ull;
};

// Kept in the texture's user data, which nothing else here uses.
std::atomic<uintptr_t> nextStamp{1};

SDL_FRect ToF(const SDL_Rect& r) { return {float(r.x), float(r.y), float(r.w), float(r.h)}; }

// Rects that do not overlap give a width or height of 0, which callers test to skip them.
SDL_FRect Meet(const SDL_FRect& a, const SDL_FRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A pixel's worth of margin: edges are rounded one way or the other, and filtering reaches out.
SDL_FRect Grown(const SDL_FRect& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

bool Inside(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

}  // namespace

uintptr_t TextureStamp(SDL_Texture* t) {
    if (!t) return 0;
    auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(t));
    if (id == 0) {
        id = nextStamp++;
        SDL_SetTextureUserData(t, reinterpret_cast<void*>(id));
    }
    return id;
}

void DrawList::Begin(SDL_Rect output) {
    output_ = clip_ = output;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    dropped_ = 0;
}

void DrawList::SetClip(const SDL_Rect* r) { clip_ = r ? *r : output_; }

void DrawList::Add(DrawCommand c, const SDL_FRect& touched) {
    // The clip is copied into the command, so a later SetClip does not affect what is already
    // recorded.
    c.clip = clip_;
    c.bounds = Meet(Grown(touched, 1), ToF(clip_));
    // Nothing of it can show. Vertices already stored for such a command stay unused until Begin,
    // and the offsets of later commands remain right.
    if (c.bounds.w <= 0 || c.bounds.h <= 0) return;
    Hasher h;
    h.Add(c.kind).Add(c.blend).Add(c.flip).Add(c.hasSrc).Add(c.texture).Add(c.color);
    // The stamp goes in beside the pointer because a new texture may get a freed one's address.
    h.Add(TextureStamp(c.texture));
    h.Add(c.clip).Add(c.src).Add(c.dest);
    // The vertices themselves are hashed, not their offsets, so the same shape keeps its key when
    // other geometry recorded before it changes.
    for (int i = 0; i < c.vertexCount; ++i) h.Add(vertices_[size_t(c.firstVertex + i)]);
    for (int i = 0; i < c.indexCount; ++i) h.Add(indices_[size_t(c.firstIndex + i)]);
    c.key = h.value();
    commands_.push_back(c);
}

void DrawList::Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dest, SDL_Color mod,
                    SDL_BlendMode blend, Opacity opacity) {
    if (!t || dest.w <= 0 || dest.h <= 0) return;
    DrawCommand c;
    c.texture = t;
    c.hasSrc = src != nullptr;
    if (src) c.src = *src;
    c.dest = dest;
    c.color = mod;
    c.blend = blend;
    // A solid picture hides what is below only when it is not faded, so both conditions are
    // needed.
    c.opaque = opacity == Opacity::opaque && mod.a == 255;
    Add(c, dest);
}

void DrawList::CopyEx(SDL_Texture* t, const SDL_FRect& dest, SDL_Color mod, SDL_BlendMode blend,
                      SDL_RendererFlip flip, Opacity opacity) {
    if (!t || dest.w <= 0 || dest.h <= 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::copyEx;
    c.texture = t;
    c.dest = dest;
    c.color = mod;
    c.blend = blend;
    c.flip = flip;
    c.opaque = opacity == Opacity::opaque && mod.a == 255;
    Add(c, dest);
}

void DrawList::Fill(const SDL_FRect& r, SDL_Color col, SDL_BlendMode blend) {
    if (r.w <= 0 || r.h <= 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::fill;
    c.dest = r;
    c.color = col;
    c.blend = blend;
    // Without blending the fill overwrites the pixels, whatever its alpha.
    c.opaque = col.a == 255 || blend == SDL_BLENDMODE_NONE;
    Add(c, r);
}

void DrawList::Geometry(SDL_Texture* t, const SDL_Vertex* v, int vertexCount, const int* idx,
                        int indexCount, SDL_BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::geometry;
    c.texture = t;
    c.blend = blend;
    // Offsets are taken before the arrays grow. The indices stay relative to this command's own
    // first vertex, since DrawOne passes SDL a pointer to that vertex.
    c.firstVertex = int(vertices_.size());
    c.vertexCount = vertexCount;
    c.firstIndex = int(indices_.size());
    c.indexCount = indexCount;
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    indices_.insert(indices_.end(), idx, idx + indexCount);
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    Add(c, {x0, y0, x1 - x0, y1 - y0});
}

// Walks from the topmost command down, so the covers gathered so far all lie above the one being
// tested. Each command is tested against single covers, not their union: two opaque halves
// together do not hide a picture behind both.
void DrawList::DropHidden() {
    std::vector<SDL_FRect> covers;  // what the opaque commands seen so far (from the top) cover
    std::vector<DrawCommand> kept;
    kept.reserve(commands_.size());
    for (size_t i = commands_.size(); i-- > 0;) {
        const DrawCommand& c = commands_[i];
        bool hidden = std::any_of(covers.begin(), covers.end(),
                                  [&](const SDL_FRect& r) { return Inside(c.bounds, r); });
        if (hidden) {
            ++dropped_;
            continue;
        }
        kept.push_back(c);
        if (c.opaque) {
            // Covers shrink by a pixel while bounds grew by one, so uncertain edges never hide
            // anything. An opaque picture exactly filling an 800 x 600 output covers 1,1 to
            // 799,599: it hides a 50 x 50 picture in the middle, but not another full-size one,
            // whose bounds reach 0,0. The clip's edges are whole pixels and need no margin.
            SDL_FRect in = Meet(Grown(c.dest, -1), ToF(c.clip));
            if (in.w > 0 && in.h > 0) covers.push_back(in);
        }
    }
    // Gathered top first, so the order is turned back to bottom first for painting.
    std::reverse(kept.begin(), kept.end());
    commands_ = std::move(kept);
}

bool DrawList::SameAs(const std::vector<uint64_t>& keys) const {
    // The first two entries are the output's width and height, as KeysInto writes them, so three
    // commands make five entries. A resized output thus never matches, even with equal commands.
    if (keys.size() != commands_.size() + 2) return false;
    if (keys[0] != uint64_t(output_.w) || keys[1] != uint64_t(output_.h)) return false;
    for (size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].key != keys[i + 2]) return false;
    return true;
}

void DrawList::KeysInto(std::vector<uint64_t>& keys) const {
    keys.assign({uint64_t(output_.w), uint64_t(output_.h)});
    for (const DrawCommand& c : commands_) keys.push_back(c.key);
}

void DrawList::RunOne(SDL_Renderer* r, const DrawCommand& c, SDL_Rect& clip,
                      ScaledCopies* copies) const {
    // `clip` mirrors what the renderer was last given, so SDL is called only on a change. The
    // caller must set both to the same rect before the first command.
    if (!SDL_RectEquals(&c.clip, &clip)) {
        clip = c.clip;
        SDL_RenderSetClipRect(r, &clip);
    }
    DrawOne(r, c, copies);
}

void DrawList::DrawOne(SDL_Renderer* r, const DrawCommand& c, ScaledCopies* copies) const {
    switch (c.kind) {
        case DrawCommand::Kind::copy:
        case DrawCommand::Kind::copyEx:
            // True means the picture has been drawn already; otherwise SDL draws it below.
            if (copies && copies->Draw(r, *this, c)) break;
            // The mods and blend mode belong to the texture and outlast the call, so they are set
            // before each copy: another command may have left different ones.
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            if (c.kind == DrawCommand::Kind::copy)
                SDL_RenderCopyF(r, c.texture, c.hasSrc ? &c.src : nullptr, &c.dest);
            else
                SDL_RenderCopyExF(r, c.texture, nullptr, &c.dest, 0, nullptr, c.flip);
            break;
        case DrawCommand::Kind::fill:
            if (FillOnWindow(r, c.dest, c.color, c.blend)) break;
            SDL_SetRenderDrawBlendMode(r, c.blend);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.dest);
            break;
        case DrawCommand::Kind::geometry:
            // SDL_RenderGeometry takes its blend mode from the texture if there is one, otherwise
            // from the renderer's draw state.
            if (c.texture)
                SDL_SetTextureBlendMode(c.texture, c.blend);
            else
                SDL_SetRenderDrawBlendMode(r, c.blend);
            SDL_RenderGeometry(r, c.texture, &vertices_[size_t(c.firstVertex)], c.vertexCount,
                               &indices_[size_t(c.firstIndex)], c.indexCount);
            break;
    }
}

void DrawList::Run(SDL_Renderer* r, size_t first, size_t last, ScaledCopies* copies) const {
    // Prepare sees the whole range before the first command is drawn.
    if (copies) copies->Prepare(r, *this, first, last);
    SDL_Rect clip = output_;
    SDL_RenderSetClipRect(r, &clip);
    for (size_t i = first; i < last && i < commands_.size(); ++i)
        RunOne(r, commands_[i], clip, copies);
    SDL_RenderSetClipRect(r, nullptr);
}

// The indices are used unchecked and must refer to the present list; DropHidden renumbers
// commands, so indices taken before it no longer fit.
void DrawList::Run(SDL_Renderer* r, const std::vector<size_t>& which, ScaledCopies* copies) const {
    if (copies) copies->Prepare(r, *this, which);
    SDL_Rect clip = output_;
    SDL_RenderSetClipRect(r, &clip);
    for (size_t i : which) RunOne(r, commands_[i], clip, copies);
    SDL_RenderSetClipRect(r, nullptr);
}

void DrawList::RunWithin(SDL_Renderer* r, const std::vector<size_t>& which, const SDL_Rect& within,
                         ScaledCopies* copies) const {
    SDL_FRect area{float(within.x), float(within.y), float(within.w), float(within.h)};
    for (size_t i : which) {
        const DrawCommand& c = commands_[i];
        // Skips commands that miss the area, and those whose clip misses it even though their
        // bounds, compared as floats, touch it. Unlike Run, this does not call Prepare.
        SDL_Rect clip{};
        if (!SDL_HasIntersectionF(&c.bounds, &area) || !SDL_IntersectRect(&c.clip, &within, &clip))
            continue;
        SDL_RenderSetClipRect(r, &clip);
        DrawOne(r, c, copies);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

bool DrawList::CutsExactly(const DrawCommand& c, const ScaledCopies* copies) const {
    switch (c.kind) {
        case DrawCommand::Kind::fill:
            return true;
        case DrawCommand::Kind::geometry:
            return false;
        case DrawCommand::Kind::copyEx:
            if (c.flip != SDL_FLIP_NONE) return false;
            [[fallthrough]];
        case DrawCommand::Kind::copy: {
            int w = 0, h = 0;
            SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
            SDL_Rect src{0, 0, w, h};
            // Only the part of the source that lies inside the texture counts towards the size.
            if (c.kind == DrawCommand::Kind::copy && c.hasSrc)
                SDL_IntersectRect(&c.src, &src, &src);
            // As the software renderer takes the rect it is asked to fill.
            if (int(c.dest.w) == src.w && int(c.dest.h) == src.h) return true;
            return copies && copies->DrawsOneToOne(*this, c);
        }
    }
    return false;
}

}  // namespace sdl
