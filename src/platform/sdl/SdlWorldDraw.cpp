#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Render.h"
#include "engine/World.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlDraw.h"

namespace sdl {
namespace {

struct Drawable {
    int order;
    const SpriteRenderer* sprite;
    const LineRenderer* line;
    const ParticleEffect* particles = nullptr;
};

void Collect(const GameObject& o, std::vector<Drawable>& out) {
    if (!o.activeSelf() || o.GetComponent<Canvas>()) return;  // canvases draw their own
    for (const auto& c : o.components()) {
        if (!c->enabled() || o.destroyPending()) continue;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
            out.push_back({s->sortingOrder(), s, nullptr});
        else if (auto* l = dynamic_cast<const LineRenderer*>(c.get()))
            out.push_back({l->sortingOrder(), nullptr, l});
        else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()))
            out.push_back({p->sortingOrder, nullptr, nullptr, p});
    }
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), out);
}

// World units to output pixels for one camera.
struct View {
    Vector3 eye;
    float pixelsPerUnit;
    SDL_FRect viewport;
    SDL_FRect output;  // what can be seen: the whole window
    SDL_FPoint ToPixels(Vector3 w) const {
        return {viewport.x + viewport.w / 2 + (w.x - eye.x) * pixelsPerUnit,
                viewport.y + viewport.h / 2 - (w.y - eye.y) * pixelsPerUnit};
    }
};

SDL_FRect SpriteRect(const View& view, const SpriteRenderer& r) {
    Vector3 scale = r.gameObject().lossyScale();
    float w = r.size().x * std::abs(scale.x) * view.pixelsPerUnit;
    float h = r.size().y * std::abs(scale.y) * view.pixelsPerUnit;
    SDL_FPoint c = view.ToPixels(r.gameObject().position());
    return {c.x - w / 2, c.y - h / 2, w, h};
}

// Within a pixel: a backdrop made for the reference area falls a fraction of a pixel short.
bool Covers(const SDL_FRect& a, const SDL_FRect& b) {
    constexpr float slack = 1;
    return a.x <= b.x + slack && a.y <= b.y + slack && a.x + a.w + slack >= b.x + b.w &&
           a.y + a.h + slack >= b.y + b.h;
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool Opaque(DrawContext& ctx, const SpriteRenderer& r) {
    return r.sprite() && r.color().a >= 1 && ctx.textures.IsOpaque(r.sprite()->file);
}

// `atLeast`: a rect the picture is stretched to cover, for one that hides what is under it.
void DrawSprite(DrawContext& ctx, const View& view, const SpriteRenderer& r,
                const SDL_FRect* atLeast = nullptr) {
    if (!r.sprite() || r.color().a <= 0) return;
    SDL_FRect dest = SpriteRect(view, r);
    if (atLeast) dest = Union(dest, *atLeast);
    if (!Overlaps(dest, view.output)) return;
    const Sprite& sprite = *r.sprite();
    SDL_Texture* t =
        ctx.textures.ForSize(sprite.file, sprite.pixelWidth, sprite.pixelHeight, dest.w, dest.h);
    if (!t) return;
    // Blending an opaque picture changes nothing but costs a read of every pixel under it.
    bool opaque = Opaque(ctx, r);
    Vector3 scale = r.gameObject().lossyScale();
    int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    ctx.list.CopyEx(t, dest, ToSdl(r.color()), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                    SDL_RendererFlip(flip),
                    opaque ? DrawList::Opacity::opaque : DrawList::Opacity::translucent);
}

// One straight piece of a line as a quad, extended by half its width at both ends so that
// right-angle turns close without a notch.
void Segment(DrawList& list, SDL_Texture* tex, SDL_FPoint a, SDL_FPoint b, float wa, float wb,
             SDL_Color col, SDL_BlendMode blend) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::hypot(dx, dy);
    if (len <= 0.f) return;
    dx /= len;
    dy /= len;
    a = {a.x - dx * wa / 2, a.y - dy * wa / 2};
    b = {b.x + dx * wb / 2, b.y + dy * wb / 2};
    float nx = -dy, ny = dx;
    std::array<SDL_Vertex, 4> v{{
        {{a.x + nx * wa / 2, a.y + ny * wa / 2}, col, {0, 0}},
        {{a.x - nx * wa / 2, a.y - ny * wa / 2}, col, {0, 1}},
        {{b.x - nx * wb / 2, b.y - ny * wb / 2}, col, {1, 1}},
        {{b.x + nx * wb / 2, b.y + ny * wb / 2}, col, {1, 0}},
    }};
    constexpr std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
    list.Geometry(tex, v.data(), 4, quad.data(), 6, blend);
}

void Polyline(DrawContext& ctx, const View& view, const LineRenderer& line, SDL_Texture* tex,
              float widen, Color col, SDL_BlendMode blend) {
    int n = line.positionCount();
    float total = 0;
    for (int i = 1; i < n; ++i)
        total += Vector3::Distance(line.GetPosition(i - 1), line.GetPosition(i));
    auto widthAt = [&](float along) {
        float t = total > 0 ? along / total : 0;
        return (line.startWidth + (line.endWidth - line.startWidth) * t) * widen *
               view.pixelsPerUnit;
    };
    SDL_Color c = ToSdl(col);
    float along = 0;
    for (int i = 1; i < n; ++i) {
        Vector3 p = line.GetPosition(i - 1), q = line.GetPosition(i);
        float next = along + Vector3::Distance(p, q);
        Segment(ctx.list, tex, view.ToPixels(p), view.ToPixels(q), widthAt(along), widthAt(next), c,
                blend);
        along = next;
    }
}

// The glow is the same line drawn wider and fainter underneath, added onto what lies below.
void DrawLine(DrawContext& ctx, const View& view, const LineRenderer& line) {
    if (line.positionCount() < 2) return;
    Color col = line.color;
    SDL_Texture* tex = nullptr;
    float glow = 0;
    if (const Material* m = line.material) {
        col = {col.r * m->color.r, col.g * m->color.g, col.b * m->color.b, col.a * m->color.a};
        glow = m->glow;
        if (m->texture) tex = ctx.textures.Get(m->texture->file);
    }
    if (glow > 0) {
        // Stacked faint passes add up towards the core, so the halo fades outwards.
        for (int k = 6; k >= 1; --k) {
            Color faint = col;
            faint.a = col.a * 0.12f;
            Polyline(ctx, view, line, tex, 1 + glow * 0.5f * float(k), faint, SDL_BLENDMODE_ADD);
        }
    }
    Polyline(ctx, view, line, tex, 1, col, SDL_BLENDMODE_BLEND);
}

const Camera* FirstCamera(const World& world) {
    for (const Camera* c : world.FindObjectsOfType<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

struct Plan {
    View view;
    std::vector<Drawable> items;  // in drawing order
    size_t first = 0;             // the topmost item that hides everything under it, or 0
    bool hides = false;           // whether there is one
    bool hidesOutput = false;     // and it covers the whole output
};

// What the camera sees, and where the drawing can start: nothing under an opaque picture that
// covers the whole view is seen.
std::optional<Plan> PlanWorld(DrawContext& ctx, const World& world) {
    const Camera* cam = FirstCamera(world);
    if (!cam || cam->orthographicSize <= 0) return std::nullopt;
    Plan p{{cam->gameObject().position(), ctx.viewport.h / (2 * cam->orthographicSize),
            ctx.viewport, ctx.output},
           {}};
    for (const auto& root : world.roots()) Collect(*root, p.items);
    std::stable_sort(p.items.begin(), p.items.end(),
                     [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
    for (size_t i = p.items.size(); i-- > 0;) {
        const SpriteRenderer* s = p.items[i].sprite;
        if (!s || !s->sprite()) continue;
        // Only a picture that covers the view is decoded this early to learn whether it is opaque.
        SDL_FRect rect = SpriteRect(p.view, *s);
        if (!Covers(rect, ctx.viewport) || !Opaque(ctx, *s)) continue;
        p.first = i;
        p.hides = true;
        p.hidesOutput = Covers(rect, ctx.output);
        break;
    }
    return p;
}

}  // namespace

void DrawBackground(DrawContext& ctx, const World& world) {
    const Camera* cam = FirstCamera(world);
    SDL_Color bg = cam ? ToSdl(cam->backgroundColor) : SDL_Color{0, 0, 0, 255};
    bg.a = 255;
    ctx.list.SetClip(nullptr);
    ctx.list.Fill(ctx.output, bg, SDL_BLENDMODE_NONE);
}

bool DrawWorld(DrawContext& ctx, const World& world, const std::function<void()>& drawUnder) {
    std::optional<Plan> p = PlanWorld(ctx, world);
    if (!p || !p->hidesOutput) drawUnder();
    if (!FirstCamera(world)) return false;
    ctx.list.SetClip(nullptr);
    if (!p) return true;
    const View& view = p->view;
    for (size_t i = p->first; i < p->items.size(); ++i) {
        const Drawable& d = p->items[i];
        bool hiding = p->hides && i == p->first;
        if (d.sprite)
            DrawSprite(ctx, view, *d.sprite,
                       hiding ? (p->hidesOutput ? &ctx.output : &ctx.viewport) : nullptr);
        if (d.line) DrawLine(ctx, view, *d.line);
        if (d.particles) DrawWorldParticles(ctx, *d.particles, view.eye, view.pixelsPerUnit);
    }
    return true;
}

}  // namespace sdl
