// Canvases: widget order, clipping, the colours that buttons and groups impose, text and particles.
// Pictures (simple, nine-sliced, rounded) are drawn in SdlUiImage.cpp.
#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlUiImage.h"

namespace sdl {

// Edges on whole pixels: crisp widgets, and a rect stretched to the window reaches its last row.
SDL_FRect ToPixels(const DrawContext& ctx, const Rect& canvas) {
    // Canvas coordinates start at the viewport's middle with y up while output y runs down, so the
    // top edge comes from y + h. Edges are rounded, not the size: with the middle at 400 and a
    // scale of 1.5, x = -10 and w = 25 give 385 to 423, and a neighbour starting at 15 begins on
    // the same 423.
    const SDL_FRect& v = ctx.viewport;
    float s = ctx.canvasScale;
    float x0 = std::round(v.x + v.w / 2 + canvas.x * s);
    float x1 = std::round(v.x + v.w / 2 + (canvas.x + canvas.w) * s);
    float y0 = std::round(v.y + v.h / 2 - (canvas.y + canvas.h) * s);
    float y1 = std::round(v.y + v.h / 2 - canvas.y * s);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that don't meet give a size of zero, not a negative one. Callers test w and h, since the
// corner means nothing then.
SDL_FRect Intersect(const SDL_FRect& a, const SDL_FRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Greyed when the button (or a canvas group above) forbids presses, darker while pressed; faded
// by the groups and opening panels above.
Color Shade(Color c, const UiNode& node) {
    c.a *= node.alpha;
    // The nearest active button decides, the node's own object included; buttons further up are
    // not asked. Without one, a group that forbids presses greys nothing.
    for (const GameObject* at = node.object; at; at = at->parent())
        if (auto* b = at->GetComponent<Button>(); b && b->isActiveAndEnabled()) {
            if (!b->interactable || !node.interactable) {
                // Each channel moves 85% of the way to a flattened grey: pure red has grey 0.3 and
                // a target of 0.32, so red falls to 0.422 and the others rise to 0.272.
                float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
                auto toward = [&](float v) { return v + (grey * 0.9f + 0.05f - v) * 0.85f; };
                return {toward(c.r), toward(c.g), toward(c.b), c.a * 0.7f};
            }
            if (b->pressed) return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
            break;
        }
    return c;
}

namespace {

void DrawText(DrawContext& ctx, const Text& label, const SDL_FRect& rect, const UiNode& node) {
    // Takes the motion out of the scale so the font size holds still during a press: size 20 at
    // canvas scale 1.5, with scale.y and motion both 0.9, is rendered at 30 and drawn at 27.
    float scale = std::abs(node.frame.scale.y) / std::max(node.frame.motion, 1e-3f);
    int px = int(std::lround(float(label.fontSize) * ctx.canvasScale * scale));
    if (px < 1 || label.text().empty()) return;
    float k = node.frame.motion;  // a press or an opening panel scales the drawn lines
    // A fading panel fades its drawn lines rather than rendering them again at every step of it.
    UiNode unfaded = node;
    // Shade still greys or darkens for the button, so the style changes with the button's state
    // but not with the fade, which returns as the alpha of the copies below.
    unfaded.alpha = 1;
    auto fade = Uint8(std::lround(std::clamp(node.alpha, 0.f, 1.f) * 255));
    TextStyle style;
    style.pixelSize = px;
    style.color = ToSdl(Shade(label.color, unfaded));
    style.weight = label.bold ? Weight::bold : Weight::regular;
    style.align = label.alignment == TextAlign::left    ? TTF_WRAPPED_ALIGN_LEFT
                  : label.alignment == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER;
    if (label.outline) {
        style.outline = Outline::outlined;
        style.outlineColor = ToSdl(Shade(label.outlineColor, unfaded));
        style.outlineWidth =
            std::max(1, int(std::lround(label.outlineWidth * ctx.canvasScale * scale)));
    }
    // The wrap width is in rendered pixels, before `k`, so line breaks stay put while a panel
    // opens: 180 drawn pixels at 0.9 are 200.
    int room = label.wrap ? int(rect.w / k) : 0;
    const auto& lines = ctx.text.Lines(label.text(), px, style.weight, room);
    float step = float(ctx.text.LineHeight(px, style.weight)) * label.lineSpacing * k;
    float block = step * float(lines.size());
    float y = label.verticalAlignment == TextVerticalAlign::top ? rect.y
              : label.verticalAlignment == TextVerticalAlign::bottom
                  ? rect.y + rect.h - block
                  : rect.y + (rect.h - block) / 2;
    Vector2 shadow{label.shadowOffset.x * ctx.canvasScale * scale * k,
                   -label.shadowOffset.y * ctx.canvasScale * scale * k};
    TextStyle shade = style;
    // The outline is kept and takes the shadow's colour, so the shadow is as wide as the outlined
    // text.
    shade.color = ToSdl(Shade(label.shadowColor, unfaded));
    shade.outlineColor = shade.color;
    for (const std::string& line : lines) {
        // Pass 0 is the shadow and pass 1 the text over it. An empty line draws nothing but still
        // moves y down a step.
        for (int pass = label.shadow ? 0 : 1; pass < 2 && !line.empty(); ++pass) {
            auto image = ctx.text.Render(line, pass == 0 ? shade : style);
            if (!image) continue;
            // The image overhangs the aligned edge by `inset`, so that what lies that far inside
            // it meets the edge; a centred line needs no shift.
            float w = float(image->w) * k, h = float(image->h) * k, inset = float(image->inset) * k;
            float x = label.alignment == TextAlign::left    ? rect.x - inset
                      : label.alignment == TextAlign::right ? rect.x + rect.w - w + inset
                                                            : rect.x + (rect.w - w) / 2;
            // The inset cancels out vertically, which centres the image in its step: step 30, h 36
            // and inset 4 give -4 + 1 = -3, half of 30 - 36.
            SDL_FRect dest{std::round(x), std::round(y - inset + (step - h + 2 * inset) / 2), w, h};
            if (pass == 0) dest.x += shadow.x, dest.y += shadow.y;
            ctx.list.Copy(image->texture, nullptr, dest, {255, 255, 255, fade});
        }
        y += step;
    }
}

struct Particles {
    Vector2 origin;  // output pixels of the emitter
    float unit;      // output pixels per particle length unit
};

void DrawParticlesAt(DrawContext& ctx, const ParticleEffect& fx, const Particles& at, float alpha) {
    SDL_Texture* t = fx.sprite ? ctx.textures.Get(fx.sprite->file) : ctx.textures.SoftDot();
    if (!t) return;
    float size = fx.particleSize * at.unit;
    for (const auto& p : fx.particles()) {
        // Share of the lifetime passed: age 0.5 of 2 gives 0.25, a quarter of the way to the end
        // colour. Without a lifetime the end colour is used at once.
        float k = fx.lifetime > 0 ? std::clamp(p.age / fx.lifetime, 0.f, 1.f) : 1.f;
        Color a = fx.startColor, b = fx.endColor;
        SDL_Color tint = ToSdl(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
                               (a.a + (b.a - a.a) * k) * alpha);
        SDL_FRect dest{at.origin.x + p.position.x * at.unit - size / 2,
                       at.origin.y - p.position.y * at.unit - size / 2, size, size};
        if (Overlaps(dest, ctx.output)) ctx.list.Copy(t, nullptr, dest, tint);
    }
}

void DrawScrollbar(DrawContext& ctx, const Scrollbar& bar, const SDL_FRect& track,
                   const UiNode& node) {
    if (bar.size >= 1 || bar.gameObject().Find(bar.handlePath)) return;
    // Pixels grow downward: the handle's share is taken with y flipped.
    Rect up = bar.HandleIn({0, 0, track.w, track.h});
    // With a track 100 high at y 50, a handle 20 high and 70 up from the bottom starts at 50 + 100
    // - 70 - 20 = 60.
    SDL_FRect handle{track.x + up.x, track.y + track.h - up.y - up.h, up.w, up.h};
    float r = std::min(handle.w, handle.h) / 2;
    FillRounded(ctx, handle, r, Shade(bar.handleColor, node));
}

// `current`: the clip rect the renderer was given for this widget.
void DrawWidget(DrawContext& ctx, const UiNode& node, const SDL_Rect& current) {
    const GameObject& o = *node.object;
    if (o.GetComponent<RectTransform>()) {
        SDL_FRect rect = ToPixels(ctx, node.frame.CanvasRect());
        SDL_FRect clip{float(current.x), float(current.y), float(current.w), float(current.h)};
        // The order below is the stacking within one widget: pictures, then the scrollbar's
        // handle, then text on top.
        if (Overlaps(rect, clip)) {
            if (auto* i = o.GetComponent<Image>(); i && i->enabled())
                DrawImage(ctx, *i, rect, node, clip);
            if (auto* r = o.GetComponent<RawImage>(); r && r->enabled())
                DrawRawImage(ctx, *r, rect, node);
            if (auto* b = o.GetComponent<Scrollbar>(); b && b->enabled())
                DrawScrollbar(ctx, *b, rect, node);
            if (auto* t = o.GetComponent<Text>(); t && t->enabled()) DrawText(ctx, *t, rect, node);
        }
    }
    // Outside the overlap test, as particles can fly beyond the widget's rect; each is tested
    // against the output instead.
    if (auto* fx = o.GetComponent<ParticleEffect>(); fx && fx->enabled()) {
        Vector2 at{ctx.viewport.x + ctx.viewport.w / 2 + node.frame.origin.x * ctx.canvasScale,
                   ctx.viewport.y + ctx.viewport.h / 2 - node.frame.origin.y * ctx.canvasScale};
        DrawParticlesAt(ctx, *fx, {at, ctx.canvasScale * std::abs(node.frame.scale.x)}, node.alpha);
    }
}

}  // namespace

void DrawWorldParticles(DrawContext& ctx, const ParticleEffect& fx, Vector3 eye,
                        float pixelsPerUnit) {
    // The eye's position lands on the viewport's middle and depth is ignored. No canvas group
    // applies, hence the alpha of 1.
    Vector3 w = fx.gameObject().position();
    Vector2 origin{ctx.viewport.x + ctx.viewport.w / 2 + (w.x - eye.x) * pixelsPerUnit,
                   ctx.viewport.y + ctx.viewport.h / 2 - (w.y - eye.y) * pixelsPerUnit};
    Vector3 s = fx.gameObject().lossyScale();
    DrawParticlesAt(ctx, fx, {origin, pixelsPerUnit * std::abs(s.x)}, 1);
}

void DrawUi(DrawContext& ctx, const World& world, UiLayer layer) {
    SDL_Rect whole = PixelRect(ctx.output);
    SDL_Rect current = whole;
    ctx.list.SetClip(&current);
    auto which = layer == UiLayer::behindWorld ? UiCanvases::behindWorld : UiCanvases::aboveWorld;
    for (const UiNode& node : CollectUi(world, which)) {
        if (node.alpha <= 0) continue;
        SDL_Rect want = whole;
        if (node.clipped) {
            SDL_FRect clip = Intersect(ctx.output, ToPixels(ctx, node.clip));
            if (clip.w <= 0 || clip.h <= 0) continue;
            want = PixelRect(clip);
        }
        // The clip is sent only when it changes, so `current` must match what the list has:
        // whatever narrows the clip inside DrawWidget has to put it back, as DrawImage does.
        if (!SDL_RectEquals(&want, &current)) {
            current = want;
            ctx.list.SetClip(&current);
        }
        DrawWidget(ctx, node, current);
    }
    ctx.list.SetClip(nullptr);
}

}  // namespace sdl
