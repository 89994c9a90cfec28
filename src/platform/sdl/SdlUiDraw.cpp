#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiEvents.h"

namespace sdl {
namespace {

SDL_FRect ToPixels(const DrawContext& ctx, const Rect& canvas) {
    const SDL_FRect& v = ctx.viewport;
    float s = ctx.canvasScale;
    return {v.x + v.w / 2 + canvas.x * s, v.y + v.h / 2 - (canvas.y + canvas.h) * s, canvas.w * s,
            canvas.h * s};
}

SDL_FRect Intersect(const SDL_FRect& a, const SDL_FRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The game area cut down by every scroll view the widget sits in.
SDL_FRect ClipOf(const DrawContext& ctx, const GameObject& o) {
    SDL_FRect clip = ctx.viewport;
    for (const GameObject* at = o.parent(); at; at = at->parent())
        if (auto* sr = at->GetComponent<ScrollRect>(); sr && sr->enabled())
            if (auto* rt = at->GetComponent<RectTransform>())
                clip = Intersect(clip, ToPixels(ctx, rt->CanvasRect()));
    return clip;
}

Color Shade(Color c, const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parent())
        if (auto* b = at->GetComponent<Button>(); b && b->isActiveAndEnabled()) {
            if (b->pressed && b->interactable) return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
            break;
        }
    return c;
}

void FillRect(const DrawContext& ctx, const SDL_FRect& r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ctx.renderer, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(ctx.renderer, &r);
}

// Shrinks `dest` to the picture's aspect ratio, centred.
SDL_FRect Fit(SDL_FRect dest, float pictureW, float pictureH) {
    if (pictureW <= 0 || pictureH <= 0 || dest.w <= 0 || dest.h <= 0) return dest;
    float s = std::min(dest.w / pictureW, dest.h / pictureH);
    float w = pictureW * s, h = pictureH * s;
    return {dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
}

void DrawImage(DrawContext& ctx, const Image& img, SDL_FRect dest, const GameObject& o) {
    Color col = Shade(img.color, o);
    SDL_Texture* t = img.sprite ? ctx.textures.Get(img.sprite->file) : nullptr;
    int tw = 1, th = 1;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (t && img.preserveAspect) dest = Fit(dest, float(tw), float(th));
    SDL_FRect src{0, 0, float(tw), float(th)};
    float fill = std::clamp(img.fillAmount, 0.f, 1.f);
    // Horizontal fills grow from the left, vertical ones from the bottom.
    if (img.fillMethod == FillMethod::horizontal) {
        dest.w *= fill;
        src.w *= fill;
    } else if (img.fillMethod == FillMethod::vertical) {
        dest.y += dest.h * (1 - fill);
        dest.h *= fill;
        src.y += src.h * (1 - fill);
        src.h *= fill;
    }
    if (dest.w <= 0 || dest.h <= 0) return;
    if (!t) {
        FillRect(ctx, dest, col);
        return;
    }
    Tint(t, col);
    SDL_Rect whole{int(src.x), int(src.y), std::max(1, int(std::lround(src.w))),
                   std::max(1, int(std::lround(src.h)))};
    SDL_RenderCopyF(ctx.renderer, t, &whole, &dest);
}

void DrawRawImage(DrawContext& ctx, const RawImage& img, const SDL_FRect& dest,
                  const GameObject& o) {
    Color col = Shade(img.color, o);
    SDL_Texture* t = img.texture ? ctx.textures.Get(img.texture->file) : nullptr;
    if (!t) return FillRect(ctx, dest, col);
    Tint(t, col);
    SDL_RenderCopyF(ctx.renderer, t, nullptr, &dest);
}

void DrawText(DrawContext& ctx, const Text& label, const SDL_FRect& rect, const GameObject& o) {
    int px = int(std::lround(float(label.fontSize) * ctx.canvasScale));
    if (px < 1 || label.text().empty()) return;
    TextStyle style;
    style.pixelSize = px;
    style.color = ToSdl(Shade(label.color, o));
    style.outline = label.outline ? Outline::outlined : Outline::none;
    style.outlineColor = ToSdl(label.outlineColor);
    style.weight = label.bold ? Weight::bold : Weight::regular;
    style.align = label.alignment == TextAlign::left    ? TTF_WRAPPED_ALIGN_LEFT
                  : label.alignment == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER;
    int room = int(rect.w);
    if (room > 0 && ctx.text.MeasureWidth(label.text(), px, style.weight) > room)
        style.wrapWidth = room;
    auto image = ctx.text.Render(label.text(), style);
    if (!image) return;
    float w = float(image->w), h = float(image->h);
    float x = label.alignment == TextAlign::left    ? rect.x
              : label.alignment == TextAlign::right ? rect.x + rect.w - w
                                                    : rect.x + (rect.w - w) / 2;
    SDL_FRect dest{std::round(x), std::round(rect.y + (rect.h - h) / 2), w, h};
    SDL_RenderCopyF(ctx.renderer, image->texture, nullptr, &dest);
}

void DrawParticles(DrawContext& ctx, const ParticleEffect& fx, const SDL_FRect& clip) {
    SDL_Texture* t = fx.sprite ? ctx.textures.Get(fx.sprite->file) : ctx.textures.SoftDot();
    if (!t) return;
    Vector3 origin = fx.gameObject().position();
    float size = fx.particleSize * ctx.canvasScale;
    for (const auto& p : fx.particles()) {
        float k = fx.lifetime > 0 ? std::clamp(p.age / fx.lifetime, 0.f, 1.f) : 1.f;
        Color a = fx.startColor, b = fx.endColor;
        Tint(t, {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
                 a.a + (b.a - a.a) * k});
        Rect at{origin.x + p.position.x - fx.particleSize / 2,
                origin.y + p.position.y - fx.particleSize / 2, fx.particleSize, fx.particleSize};
        SDL_FRect dest = ToPixels(ctx, at);
        dest.w = dest.h = size;
        if (Overlaps(dest, clip)) SDL_RenderCopyF(ctx.renderer, t, nullptr, &dest);
    }
}

void DrawWidget(DrawContext& ctx, const GameObject& o, const SDL_FRect& clip) {
    auto* rt = o.GetComponent<RectTransform>();
    if (rt) {
        SDL_FRect rect = ToPixels(ctx, rt->CanvasRect());
        if (!Overlaps(rect, clip)) return;
        if (auto* i = o.GetComponent<Image>(); i && i->enabled()) DrawImage(ctx, *i, rect, o);
        if (auto* r = o.GetComponent<RawImage>(); r && r->enabled()) DrawRawImage(ctx, *r, rect, o);
        if (auto* t = o.GetComponent<Text>(); t && t->enabled()) DrawText(ctx, *t, rect, o);
    }
    if (auto* fx = o.GetComponent<ParticleEffect>(); fx && fx->enabled())
        DrawParticles(ctx, *fx, clip);
}

}  // namespace

void DrawUi(DrawContext& ctx, const World& world) {
    SDL_Rect current = PixelRect(ctx.viewport);
    SDL_RenderSetClipRect(ctx.renderer, &current);
    for (const GameObject* o : UiEvents::DrawOrder(world)) {
        SDL_FRect clip = ClipOf(ctx, *o);
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_Rect whole = PixelRect(clip);
        if (!SDL_RectEquals(&whole, &current)) {
            current = whole;
            SDL_RenderSetClipRect(ctx.renderer, &current);
        }
        DrawWidget(ctx, *o, clip);
    }
}

}  // namespace sdl
