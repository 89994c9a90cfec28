#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/AppConfig.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlLayerCache.h"
#include "platform/sdl/SdlRendererChoice.h"
#include "platform/sdl/SdlWindowDress.h"

namespace sdl {

SDL_FRect ViewportFor(int w, int h, Vector2 reference) {
    float s = std::min(float(w) / reference.x, float(h) / reference.y);
    float vw = reference.x * s, vh = reference.y * s;
    return {(float(w) - vw) / 2, (float(h) - vh) / 2, vw, vh};
}

SDL_Rect PixelRect(const SDL_FRect& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    return {x0, y0, int(std::lround(r.x + r.w)) - x0, int(std::lround(r.y + r.h)) - y0};
}

bool Overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace sdl

namespace {

// After a large block is freed, glibc serves blocks of that size from its heaps rather than from
// the system, and a worker thread's heap keeps what is freed in it: pictures of megabytes decoded
// on the decoder's threads stayed resident after their scene (ten themes in one window peaked 45
// MiB higher). With a fixed threshold, every block of 256 KiB or more goes back when freed.
void ReturnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// Textures are made on the frame thread, mostly from freed blocks of its heap; what a left scene
// frees there stays resident, while the new scene's pictures decode in the workers' heaps. Given
// back before they decode, the pages of a theme's pictures are not held twice at a theme change
// (12 MiB came back at the first one).
void ReturnFreedPages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

struct ChosenFont {
    std::optional<sdl::FontFile> file;
    sdl::Font face;  // opened at `faceSize`; labels set the sizes they need
    static constexpr int faceSize = 16;
};

// The font named by the options or TT_FONT, or else one looked up among the system's fonts
// (fontconfig takes a few milliseconds), and its face opened (a few more), on a worker thread
// while the renderer is made. Nothing else uses the font library until it is taken.
std::future<ChosenFont> ChooseFont(const SdlOptions& options) {
    std::filesystem::path named = options.fontFile;
    if (named.empty())
        if (const char* env = std::getenv("TT_FONT"); env && *env) named = env;
    if (!named.empty() && Platform().files.Status(named, Links::follow).kind == PathKind::missing) {
        Debug::LogWarning("font file " + named.string() +
                          " does not exist; looking for a system font");
        named.clear();
    }
    return std::async(sdl::asyncWhereThreads, [named] {
        ChosenFont chosen;
        chosen.file = named.empty() ? sdl::FindChineseFont() : sdl::FontFile{named, 0};
        if (chosen.file)
            chosen.face = sdl::TextRenderer::OpenFace(*chosen.file, ChosenFont::faceSize);
        SDL_TLSCleanup();  // an error message SDL kept for this thread
        return chosen;
    });
}

// SDL falls back to drawing into memory when no display answers; the game would then run unseen.
// Only a driver asked for by name (the tests' offscreen one) may be one without a display.
void RequireDisplay() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy")
        throw std::runtime_error(
            "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or run with "
            "--headless)");
}

// The kept layer blends as the window does when it has the window's pixel format. A GPU draws
// into it with the window's format left aside: SDL's GL ES renderer reads a picture without
// alpha (an opaque backdrop) drawn into a target of that same format as fully transparent.
uint32_t LayerFormat(SDL_Window* window, const SDL_RendererInfo& info, bool software) {
    if (!software) return SDL_PIXELFORMAT_ARGB8888;
    uint32_t want = SDL_GetWindowPixelFormat(window);
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == want) return want;
    return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

struct SdlBackend::Impl {
    sdl::Guard video;
    sdl::Guard image;
    sdl::Guard ttf;
    sdl::PictureDecoder decoder;  // its workers stop before the libraries close
    sdl::Window window;
    sdl::Guard glLibrary;  // the load ahead's hold on the GL library
    // Settled on a worker when it waits for the GL probe and then may load GL ahead. SDL reads
    // the window system's events on the loading thread: the frame thread leaves them until the
    // choice is settled, and SDL's record of the window too, which those events change.
    std::future<sdl::RendererChoice> choosing;
    sdl::RendererChoice choice;
    Vector2 openedPixels;  // the window's drawable size when it opened, for while GL loads
    std::future<ChosenFont> fontLookup;
    std::optional<sdl::FontFile> font;
    sdl::Font face;  // until the text renderer takes it
    // Made when the first frame is drawn: the renderer takes the longest of anything at start-up
    // (tens of milliseconds for the GL driver), and meanwhile the first scene's pictures decode.
    sdl::Renderer renderer;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<sdl::TextureCache> textures;
    std::unique_ptr<sdl::TextRenderer> text;
    sdl::PointerTracker pointer;
    bool sceneChanged = false;
    // Pictures a scene asks to have decoded for the one after it, while it is built and before
    // its first frame: handed on once that frame has taken its own, so that they neither go
    // before them nor count as the ones that frame was waiting for.
    std::vector<std::string> askedAhead;
    // Pictures decoded for a scene and not drawn in its first three frames are let go after them.
    int framesToDrop = 0;
    sdl::DrawList list;
    std::unique_ptr<sdl::LayerCache> layers;
    std::vector<uint64_t> shown;  // the commands of the frame on screen
    bool mustShow = true;         // the window lost what it showed (exposed, resized)

    ~Impl() { FinishGlLoad(); }
    bool GlLoading() const {
        return choosing.valid() &&
               choosing.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    }
    void FinishGlLoad() {
        if (!choosing.valid()) return;
        choice = choosing.get();
        if (choice.glLoaded) glLibrary = sdl::Guard(SDL_GL_UnloadLibrary);
    }
    const std::optional<sdl::FontFile>& Font() {
        if (!fontLookup.valid()) return font;
        ChosenFont chosen = fontLookup.get();
        font = std::move(chosen.file);
        face = std::move(chosen.face);
        if (!font)
            Debug::LogWarning(
                "no Chinese font found: install fonts-noto-cjk or name a font file with TT_FONT");
        return font;
    }
    void OpenRenderer();
};

void SdlBackend::Impl::OpenRenderer() {
    FinishGlLoad();
    renderer = sdl::MakeRenderer(window.get(), choice);
    if (!renderer)
        throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0)
        Debug::Log(std::string("renderer: ") + info.name +
                   ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
    // The software renderer draws into the window's own pixels, which stay between frames, and
    // stretches pictures on the CPU.
    bool software = std::string_view(info.name) == "software";
    layers = std::make_unique<sdl::LayerCache>(
        LayerFormat(window.get(), info, software),
        software ? sdl::LayerCache::Output::kept : sdl::LayerCache::Output::cleared,
        software ? sdl::LayerCache::Stretched::kept : sdl::LayerCache::Stretched::eachDraw);
    textures = std::make_unique<sdl::TextureCache>(renderer.get(), decoder);
    text = std::make_unique<sdl::TextRenderer>(renderer.get(), Font());
    text->Adopt(std::move(face), ChosenFont::faceSize);
}

SdlBackend::SdlBackend(const SdlOptions& options) : impl_(std::make_unique<Impl>()) {
    ReturnLargeBlocksWhenFreed();
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    impl_->video = sdl::Guard(SDL_Quit);
    RequireDisplay();
    if (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) impl_->image = sdl::Guard(IMG_Quit);
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    impl_->ttf = sdl::Guard(TTF_Quit);

    impl_->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!impl_->window)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    sdl::WriteLegacyTitle(impl_->window.get());
    Vector2 pixels = impl_->openedPixels = WindowSize();
    impl_->decoder.Cover(int(pixels.x), int(pixels.y));
    // Not sooner: the lookup's work slows the window's opening by as long as it takes. The threads
    // start before GL loads, which holds up any thread starting meanwhile.
    impl_->fontLookup = ChooseFont(options);
    impl_->decoder.StartWorkers();
    impl_->choosing = sdl::ChooseRenderer(sdl::ReadDisplayFacts(impl_->window.get()));
    impl_->audio = std::make_unique<SdlAudio>();
    Resources::SetAheadDecoder([impl = impl_.get()](const std::filesystem::path& file) {
        if (impl->sceneChanged || !impl->textures)
            impl->askedAhead.push_back(file.string());
        else
            impl->textures->PrefetchAhead(file.string());
    });
}

SdlBackend::~SdlBackend() { Resources::SetAheadDecoder({}); }

void SdlBackend::PollEvents(InputState& input, BackendEvents& events) {
    if (impl_->GlLoading()) return;
    impl_->FinishGlLoad();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window.get(), &ww, &wh);
    Vector2 drawable = WindowSize();
    impl_->pointer.SetScale(ww > 0 ? drawable.x / float(ww) : 1,
                            wh > 0 ? drawable.y / float(wh) : 1, drawable);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_TARGETS_RESET && impl_->textures) {
            impl_->textures->DropSized();
            impl_->layers->Drop();
        }
        if (e.type == SDL_RENDER_DEVICE_RESET && impl_->textures) {
            impl_->layers->Drop();
            impl_->mustShow = true;
            // Every texture went with the device.
            impl_->textures->Clear();
            impl_->text =
                std::make_unique<sdl::TextRenderer>(impl_->renderer.get(), impl_->text->font());
        }
        sdl::Translate(e, impl_->pointer, input, events);
    }
    if (events.resized) impl_->mustShow = true;
    input.held = impl_->pointer.held();
    // A pointer moving with nothing held is queued too: the buttons answer a mouse over them.
}

void SdlBackend::WaitEvent(int timeoutMs) {
    impl_->FinishGlLoad();
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}
void SdlBackend::Sleep(int ms) { SDL_Delay(Uint32(ms)); }

void SdlBackend::PlanFrame(const World& world) {
    SDL_Renderer* r = impl_->renderer.get();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const Vector2 reference = Screen::ArrangedReference(reference_, {float(w), float(h)});
    SDL_FRect viewport = sdl::ViewportFor(w, h, reference);
    impl_->textures->BeginFrame(w, h);
    impl_->list.Begin({0, 0, w, h});
    sdl::DrawContext ctx{r,          *impl_->textures,   *impl_->text,
                         viewport,   viewport.h / reference.y, {0, 0, float(w), float(h)},
                         impl_->list};
    // The background fills every pixel, so the frame needs no clearing; under a world picture
    // that covers the window it is not drawn at all.
    sdl::DrawWorld(ctx, world, [&] {
        sdl::DrawBackground(ctx, world);
        sdl::DrawUi(ctx, world, sdl::UiLayer::behindWorld);
    });
    sdl::DrawUi(ctx, world, sdl::UiLayer::aboveWorld);
    impl_->list.DropHidden();
}

void SdlBackend::DrawFrame(const World& world) {
    PlanFrame(world);
    impl_->layers->OutputLost();
    impl_->layers->Draw(impl_->renderer.get(), impl_->list);
    impl_->textures->ReleaseRetired();
    impl_->text->ReleaseRetired();
}

// A frame that would look exactly like the one on screen (a clock that moved less than a pixel)
// is neither drawn nor shown.
bool SdlBackend::Render(const World& world) {
    // A new scene's first-frame hooks have set the pictures it shows and none is decoded yet: what
    // no object of it names goes first, so the old scene's pixels and the new one's are never held
    // at once. Hidden panels keep theirs, to show later without loading again.
    if (impl_->sceneChanged && impl_->textures) {
        impl_->textures->KeepOnly(sdl::PicturesNamed(world));
        ReturnFreedPages();
    }
    // Then the pictures it shows are decoded side by side before its first frame asks for them one
    // by one; for the first scene, while the renderer is made.
    if (impl_->sceneChanged || !impl_->renderer) {
        impl_->decoder.ComingSceneShown();
        Vector2 pixels = WindowSize();
        impl_->decoder.Cover(int(pixels.x), int(pixels.y));
        for (const std::string& file : sdl::PicturesNamed(world, sdl::Named::byShown))
            impl_->textures ? impl_->textures->Prefetch(file) : impl_->decoder.Prefetch(file);
        impl_->framesToDrop = 3;
    }
    bool sceneStarts = impl_->sceneChanged;
    impl_->sceneChanged = false;
    if (!impl_->renderer) impl_->OpenRenderer();
    last_ = &world;
    uint64_t textMark = impl_->text->UseMark();
    PlanFrame(world);
    for (const std::string& file : std::exchange(impl_->askedAhead, {}))
        impl_->textures->PrefetchAhead(file);
    // Text the old scene showed goes once the new one's first frame has named what it shows.
    if (sceneStarts) impl_->text->DropUnusedSince(textMark);
    bool same = !impl_->mustShow && impl_->list.SameAs(impl_->shown);
    if (!same) {
        if (impl_->mustShow) impl_->layers->OutputLost();
        impl_->layers->Draw(impl_->renderer.get(), impl_->list);
        impl_->list.KeysInto(impl_->shown);
        impl_->mustShow = false;
    }
    impl_->textures->ReleaseRetired();
    impl_->text->ReleaseRetired();
    if (impl_->framesToDrop > 0 && --impl_->framesToDrop == 0) impl_->decoder.DropUntaken();
    if (!same) SDL_RenderPresent(impl_->renderer.get());
    return !same;
}

SdlBackend::DrawCounts SdlBackend::LastDrawCounts() const {
    if (!impl_->layers) return {};
    const sdl::LayerCache::Stats& s = impl_->layers->last();
    return {s.commands, impl_->list.dropped(), s.direct, s.layered, s.redrawn};
}

void SdlBackend::Configure(const AppConfig& config) {
    reference_ = config.referenceSize;
    if (!config.windowIcon.empty())
        sdl::SetWindowIcon(impl_->window.get(), Resources::Root() / config.windowIcon);
}

void SdlBackend::SceneChanged() {
    // Pictures of the old scene may be freed and their memory reused by new ones.
    if (impl_->layers) impl_->layers->Drop();
    impl_->mustShow = true;
    impl_->audio->ReleaseUnused();
    impl_->sceneChanged = true;
}

size_t SdlBackend::DecodedPicturesUntaken() const { return impl_->decoder.decoded(); }

size_t SdlBackend::TextCount() const { return impl_->text ? impl_->text->cachedCount() : 0; }

size_t SdlBackend::TextureCount() const { return impl_->textures ? impl_->textures->size() : 0; }

std::vector<std::pair<std::string, Vector2>> SdlBackend::HeldTextures() const {
    std::vector<std::pair<std::string, Vector2>> out;
    if (!impl_->textures) return out;
    for (const auto& h : impl_->textures->held())
        out.push_back({h.file, {float(h.width), float(h.height)}});
    return out;
}

size_t SdlBackend::PeakPictureBytes() const {
    return impl_->textures ? impl_->textures->peakBytes() : 0;
}
void SdlBackend::ResetPicturePeak() {
    if (impl_->textures) impl_->textures->ResetPeak();
}

void SdlBackend::SetWindowSize(int width, int height) {
    impl_->FinishGlLoad();
    SDL_SetWindowSize(impl_->window.get(), width, height);
}

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer.get(), &info) != 0) return {};
    return info.name;
}

// The back buffer is undefined after a present, so the last frame is drawn again and read
// before it is shown.
bool SdlBackend::ReadPixels(std::vector<uint32_t>& argb, int& w, int& h) {
    if (!last_) return false;
    DrawFrame(*last_);
    SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
    argb.assign(size_t(w) * size_t(h), 0);
    return SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                argb.data(), w * 4) == 0;
}

bool SdlBackend::ReadShownPixels(std::vector<uint32_t>& argb, int& w, int& h) {
    if (!impl_->renderer) return false;
    SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
    argb.assign(size_t(w) * size_t(h), 0);
    return SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                argb.data(), w * 4) == 0;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) return false;
    sdl::Surface s(
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
    SDL_RWops* out = s ? SDL_RWFromFile(file.c_str(), "wb") : nullptr;
    // Written data may sit in a buffer until the file closes (a full disk says so only then), and
    // IMG_SavePNG's own close ignores that.
    bool saved = out && IMG_SavePNG_RW(s.get(), out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) saved = false;
    if (!saved) {
        Debug::LogWarning("cannot save " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// Before the first frame the renderer is not made yet; the window's pixels are what it will draw.
Vector2 SdlBackend::WindowSize() const {
    if (impl_->GlLoading()) return impl_->openedPixels;
    int w = 0, h = 0;
    if (impl_->renderer)
        SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
    else
        SDL_GetWindowSizeInPixels(impl_->window.get(), &w, &h);
    return {float(w), float(h)};
}

AudioOutput& SdlBackend::audio() { return *impl_->audio; }
SdlAudio& SdlBackend::mixer() { return *impl_->audio; }
uint64_t SdlBackend::Ticks() const { return SDL_GetTicks64(); }
void SdlBackend::Pulse(int ms) { sdl::Vibrate(ms); }
bool SdlBackend::hasFont() const { return impl_->Font().has_value(); }
