/*
 * Turns canvas images into draw list entries: a plain copy, up to nine copies for a bordered
 * sprite, or a triangle mesh for rounded corners, with a filled shape in the tint where there is
 * no texture. DrawImage settles tint, texture and destination first, then applies crop and fill to
 * source and destination before it picks one of these paths. DrawRawImage takes a shorter route
 * without fit, crop or fill. No state is kept between calls, and a clip narrowed for a partly
 * filled sliced picture is restored before returning.
 */
#include "platform/sdl/SdlUiImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"

namespace sdl {
namespace {

void FillRect(const DrawContext& ctx, const SDL_FRect& r, Color c) {
    ctx.list.Fill(r, ToSdl(c), SDL_BLENDMODE_BLEND);
}

// Shrinks `dest` to the picture's aspect ratio, centred.
SDL_FRect Fit(SDL_FRect dest, float pictureW, float pictureH) {
    if (pictureW <= 0 || pictureH <= 0 || dest.w <= 0 || dest.h <= 0) return dest;
    // The tighter side sets the scale: a 200 x 100 picture in a 100 x 100 rect gets 0.5, so it is
    // drawn 100 x 50 and starts 25 down.
    float s = std::min(dest.w / pictureW, dest.h / pictureH);
    float w = pictureW * s, h = pictureH * s;
    return {dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
}

// A rounded rect as a fan of triangles with a thin ring that fades out, so the curve is smooth.
// `src` is the part of the texture (in its pixels) that maps onto `dest`.
void Rounded(const DrawContext& ctx, SDL_Texture* t, SDL_FRect src, SDL_FPoint texSize,
             const SDL_FRect& dest, float radius, Color c) {
    // Half the shorter side is the most the corners can take; beyond that, opposite arcs would
    // cross.
    float r = std::clamp(radius, 0.f, std::min(dest.w, dest.h) / 2);
    constexpr float feather = 1.0f;
    // Segments per corner grow with the radius, a radius of 30 giving 10, within 3 to 16.
    int steps = std::clamp(int(r / 3), 3, 16);
    // Same colour with no alpha, so the ring loses only opacity on its way out and shows no dark
    // rim.
    SDL_Color solid = ToSdl(c), faded = solid;
    faded.a = 0;
    // The outer ring lies half a pixel outside `dest`; the clamp keeps it from sampling texels
    // beyond `src`.
    auto uv = [&](float x, float y) {
        float u = (src.x + std::clamp((x - dest.x) / dest.w, 0.f, 1.f) * src.w) / texSize.x;
        float v = (src.y + std::clamp((y - dest.y) / dest.h, 0.f, 1.f) * src.h) / texSize.y;
        return SDL_FPoint{u, v};
    };
    std::vector<SDL_Vertex> v;
    float cx = dest.x + dest.w / 2, cy = dest.y + dest.h / 2;
    v.push_back({{cx, cy}, solid, uv(cx, cy)});
    // Bottom right, bottom left, top left, top right: with y down, this is the order in which a
    // growing angle meets the corners, and the loop below relies on it.
    const std::array<SDL_FPoint, 4> centres{{{dest.x + dest.w - r, dest.y + dest.h - r},
                                             {dest.x + r, dest.y + dest.h - r},
                                             {dest.x + r, dest.y + r},
                                             {dest.x + dest.w - r, dest.y + r}}};
    // The fade straddles the true edge: a radius of 10 is solid to 9.5 and gone at 10.5.
    float inner = std::max(0.f, r - feather / 2), outer = r + feather / 2;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= steps; ++i) {
            // The factor is a quarter turn. Both ends of each arc are included, so joining one
            // corner's last point to the next one's first makes the straight sides.
            float a = (float(corner) + float(i) / float(steps)) * 1.5707963f;
            float nx = std::cos(a), ny = std::sin(a);
            SDL_FPoint o = centres[size_t(corner)];
            SDL_FPoint in{o.x + nx * inner, o.y + ny * inner},
                out{o.x + nx * outer, o.y + ny * outer};
            v.push_back({in, solid, uv(in.x, in.y)});
            v.push_back({out, faded, uv(out.x, out.y)});
        }
    // Vertex 0 is the centre, followed by solid and faded points in pairs: 3 steps give 16 pairs
    // and 33 vertices.
    int ring = int(v.size() - 1) / 2;
    std::vector<int> idx;
    for (int i = 0; i < ring; ++i) {
        int a = 1 + 2 * i, b = 1 + 2 * ((i + 1) % ring);
        // One slice of the solid fan, then two triangles for the fading strip outside it. The
        // modulo above joins the last pair to the first.
        idx.insert(idx.end(), {0, a, b, a, a + 1, b + 1, a, b + 1, b});
    }
    ctx.list.Geometry(t, v.data(), int(v.size()), idx.data(), int(idx.size()), SDL_BLENDMODE_BLEND);
}

// Nine pieces: corners at their own size (times `k`, output pixels per sprite pixel), edges
// stretched along, the middle both ways. Corners shrink together only when the rect is smaller
// than the two borders.
void Sliced(const DrawContext& ctx, SDL_Texture* t, int tw, int th, const Sprite::Border& border,
            const SDL_FRect& dest, float k, SDL_Color tint) {
    // The left border is served first and the right gets what remains, so source columns never
    // overlap: two borders of 12 in a width of 16 become 12 and 4.
    float l = std::min(border.left, float(tw)), r = std::min(border.right, float(tw) - l);
    float top = std::min(border.top, float(th)), b = std::min(border.bottom, float(th) - top);
    float dl = l * k, dr = r * k, dt = top * k, db = b * k;
    if (dl + dr > dest.w && dl + dr > 0) {
        // Borders of 20 and 20 output pixels in a width of 30 shrink by 0.75 to 15 each, leaving
        // no middle. Width and height shrink independently, so corners may lose their proportions.
        float f = dest.w / (dl + dr);
        dl *= f, dr *= f;
    }
    if (dt + db > dest.h && dt + db > 0) {
        float f = dest.h / (dt + db);
        dt *= f, db *= f;
    }
    const std::array<float, 4> sx{0, l, float(tw) - r, float(tw)};
    const std::array<float, 4> sy{0, top, float(th) - b, float(th)};
    // Edges on whole pixels, shared by neighbours, so no seam shows between pieces.
    const std::array<float, 4> dx{std::round(dest.x), std::round(dest.x + dl),
                                  std::round(dest.x + dest.w - dr), std::round(dest.x + dest.w)};
    const std::array<float, 4> dy{std::round(dest.y), std::round(dest.y + dt),
                                  std::round(dest.y + dest.h - db), std::round(dest.y + dest.h)};
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col) {
            SDL_Rect s{int(sx[col]), int(sy[row]), int(sx[col + 1] - sx[col]),
                       int(sy[row + 1] - sy[row])};
            SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A missing border or a squeezed-out middle leaves pieces of no size, which are
            // skipped.
            if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) ctx.list.Copy(t, &s, d, tint);
        }
}

// The middle part of a picture with the aspect ratio of `dest`.
SDL_FRect Crop(SDL_FRect src, const SDL_FRect& dest) {
    if (dest.w <= 0 || dest.h <= 0 || src.w <= 0 || src.h <= 0) return src;
    // A 400 x 200 source for a square rect keeps its height and the middle 200 columns, from x
    // 100.
    float want = dest.w / dest.h;
    if (src.w / src.h > want) {
        float w = src.h * want;
        return {src.x + (src.w - w) / 2, src.y, w, src.h};
    }
    float h = src.w / want;
    return {src.x, src.y + (src.h - h) / 2, src.w, h};
}

bool HasBorder(const Sprite::Border& b) {
    return b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;
}

// The filled part of a rect: horizontal fills grow from the left, vertical ones from the bottom.
SDL_FRect Filled(SDL_FRect r, FillMethod method, float fill) {
    // Applied alike to source and destination, this uncovers the picture instead of squeezing it.
    // A vertical fill of 0.25 on y 10, height 100 leaves y 85, height 25.
    if (method == FillMethod::horizontal) r.w *= fill;
    if (method == FillMethod::vertical) {
        r.y += r.h * (1 - fill);
        r.h *= fill;
    }
    return r;
}

// A nine-sliced picture's border is in the picture's own pixels, so it is drawn from the full size.
SDL_Texture* PictureOf(DrawContext& ctx, const Image& img, const SDL_FRect& dest) {
    const Sprite& s = *img.sprite;
    if (img.type == ImageType::sliced) return ctx.textures.Get(s.file);
    return ctx.textures.ForSize(s.file, s.pixelWidth, s.pixelHeight, dest.w, dest.h);
}

}  // namespace

void FillRounded(DrawContext& ctx, const SDL_FRect& rect, float radius, Color c) {
    if (radius <= 0.5f) return FillRect(ctx, rect, c);
    Rounded(ctx, nullptr, {0, 0, 1, 1}, {1, 1}, rect, radius, c);
}

void DrawImage(DrawContext& ctx, const Image& img, SDL_FRect dest, const UiNode& node,
               const SDL_FRect& clip) {
    Color col = Shade(img.color, node);
    if (col.a <= 0) return;
    const Sprite* sp = img.sprite;
    SDL_FRect fitted =
        sp && img.preserveAspect ? Fit(dest, float(sp->pixelWidth), float(sp->pixelHeight)) : dest;
    SDL_Texture* t = sp ? PictureOf(ctx, img, fitted) : nullptr;
    int tw = 1, th = 1;
    // The texture may be a scaled copy, so source rects are measured on it and not on the sprite's
    // own size.
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Without a texture the tint fills the whole rect, even if the aspect ratio was to be
    // preserved.
    if (t) dest = fitted;
    float fill = std::clamp(img.fillAmount, 0.f, 1.f);
    float k = ctx.canvasScale * std::abs(node.frame.scale.x);
    if (t && img.type == ImageType::sliced && HasBorder(img.sprite->border)) {
        // A partly filled sliced picture is cut, not squeezed: its ends keep their shape.
        SDL_FRect part = Intersect(Filled(dest, img.fillMethod, fill), clip);
        if (part.w <= 0 || part.h <= 0) return;
        SDL_Rect cut = PixelRect(part), was = PixelRect(clip);
        // Sliced still gets the full `dest`, and the clip does the cutting. `was` puts back the
        // caller's clip, which DrawUi assumes is still in force.
        if (img.fillMethod != FillMethod::none) ctx.list.SetClip(&cut);
        Sliced(ctx, t, tw, th, img.sprite->border, dest, k, ToSdl(col));
        if (img.fillMethod != FillMethod::none) ctx.list.SetClip(&was);
        return;
    }
    SDL_FRect src{0, 0, float(tw), float(th)};
    // Cropping comes before filling: against the already filled rect the crop would change with
    // the fill amount, and the picture would shift as it grows.
    if (t && img.cover) src = Crop(src, dest);
    if (img.fillMethod != FillMethod::none) {
        dest = Filled(dest, img.fillMethod, fill);
        src = Filled(src, img.fillMethod, fill);
    }
    if (dest.w <= 0 || dest.h <= 0) return;
    if (img.cornerRadius > 0) {
        float radius = img.cornerRadius * k;
        if (!t) return FillRounded(ctx, dest, radius, col);
        return Rounded(ctx, t, src, {float(tw), float(th)}, dest, radius, col);
    }
    if (!t) return FillRect(ctx, dest, col);
    // At least one texel each way, since a thin fill can round to none: 0.05 of 8 columns is 0.4.
    SDL_Rect whole{int(src.x), int(src.y), std::max(1, int(std::lround(src.w))),
                   std::max(1, int(std::lround(src.h)))};
    bool opaque = ctx.textures.IsOpaque(img.sprite->file);
    ctx.list.Copy(t, &whole, dest, ToSdl(col), SDL_BLENDMODE_BLEND,
                  opaque ? DrawList::Opacity::opaque : DrawList::Opacity::translucent);
}

void DrawRawImage(DrawContext& ctx, const RawImage& img, const SDL_FRect& dest,
                  const UiNode& node) {
    Color col = Shade(img.color, node);
    if (col.a <= 0) return;
    // The leading :: reaches past this namespace to the global Texture.
    const ::Texture* tx = img.texture;
    SDL_Texture* t =
        tx ? ctx.textures.ForSize(tx->file, tx->width, tx->height, dest.w, dest.h) : nullptr;
    float radius = img.cornerRadius * ctx.canvasScale * std::abs(node.frame.scale.x);
    if (!t) return FillRounded(ctx, dest, radius, col);
    int tw = 1, th = 1;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (radius > 0.5f)
        return Rounded(ctx, t, {0, 0, float(tw), float(th)}, {float(tw), float(th)}, dest, radius,
                       col);
    bool opaque = ctx.textures.IsOpaque(img.texture->file);
    ctx.list.Copy(t, nullptr, dest, ToSdl(col), SDL_BLENDMODE_BLEND,
                  opaque ? DrawList::Opacity::opaque : DrawList::Opacity::translucent);
}

}  // namespace sdl
