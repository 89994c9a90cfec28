// What the SDL backend holds in memory: pictures only while a scene draws them, music streamed
// rather than decoded whole, effects as chunks freed with the scene that played them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "AudioDriver.h"
#include "SdlFrame.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/RenderState.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlHandles.h"

namespace {

// A scene of one camera and a picture per path, each filling the game area; those in `hidden`
// are named by objects not shown (a panel that opens later).
Engine::SceneBuilder Pictures(std::vector<const char*> paths,
                              std::vector<const char*> hidden = {}) {
    return [paths, hidden](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        int order = 0;
        auto put = [&](const char* p) -> GameObject& {
            GameObject& o = w.CreateObject(p);
            auto& r = o.AddComponent<SpriteRenderer>();
            r.SetSprite(Resources::LoadSprite(p));
            r.SetSize({12.42f, 22.08f});
            r.SetSortingOrder(order++);
            r.SetColor({1, 1, 1, 0.5f});  // translucent, so every picture shows
            return o;
        };
        for (const char* p : paths) put(p);
        for (const char* p : hidden) put(p).SetActive(false);
    };
}

bool Holds(SdlBackend& sdl, const std::string& part, Vector2 size) {
    for (const auto& [file, held] : sdl.HeldTextures())
        if (file.find(part) != std::string::npos && held == size) return true;
    return false;
}

bool HoldsAny(SdlBackend& sdl, const std::string& part) {
    for (const auto& [file, held] : sdl.HeldTextures())
        if (file.find(part) != std::string::npos) return true;
    return false;
}

// The two backdrops have the same size and format, so a switch from one to the other needs no
// more memory than showing the first did, unless both are held at once.
TEST(SdlResources, ASceneChangeFreesWhatTheNewSceneDoesNotNameBeforeItsPicturesLoad) {
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "animals", Pictures({"Animal/Animal"}));
    engine.RegisterScene(1, "fruit", Pictures({"Fruit/Fruit"}));
    engine.RegisterScene(2, "fruit panel hidden", Pictures({"Fruit/apple"}, {"Fruit/Fruit"}));
    engine.RegisterScene(3, "animals again", Pictures({"Animal/Animal"}));
    const Sprite* backdrop = Resources::LoadSprite("Animal/Animal");
    ASSERT_NE(backdrop, nullptr);

    engine.LoadSceneNow(0);
    engine.Step();
    size_t firstShow = sdl.PeakPictureBytes();
    // The backdrop's decoded pixels go before its copy becomes a texture: the most held at once is
    // the decoded picture with the copy at the window's size that a worker scaled from it.
    sdl::Surface decoded(IMG_Load(backdrop->file.string().c_str()));
    ASSERT_TRUE(decoded);
    Vector2 copy{};
    for (const auto& [file, held] : sdl.HeldTextures())
        if (file.find("Animal/Animal") != std::string::npos) copy = held;
    ASSERT_GT(copy.x * copy.y, 0);
    EXPECT_EQ(firstShow,
              size_t(decoded->pitch) * size_t(decoded->h) + size_t(copy.x) * size_t(copy.y) * 4);
    sdl.ResetPicturePeak();
    engine.LoadSceneNow(1);
    engine.Step();
    EXPECT_EQ(sdl.PeakPictureBytes(), firstShow);
    EXPECT_FALSE(HoldsAny(sdl, "Animal/Animal"));
    EXPECT_TRUE(HoldsAny(sdl, "Fruit/Fruit"));

    // A picture the new scene names on a hidden object stays, to show without loading again.
    engine.LoadSceneNow(2);
    engine.Step();
    EXPECT_TRUE(HoldsAny(sdl, "Fruit/Fruit"));
    EXPECT_TRUE(HoldsAny(sdl, "Fruit/apple"));

    engine.LoadSceneNow(3);
    engine.Step();
    EXPECT_EQ(sdl.TextureCount(), 1u);
    // The resource handed out before is still good, and draws again once the picture reloads.
    EXPECT_EQ(Resources::LoadSprite("Animal/Animal"), backdrop);
    EXPECT_TRUE(HoldsAny(sdl, "Animal/Animal"));
    SdlFrame f;
    ASSERT_TRUE(sdl.ReadPixels(f.argb, f.w, f.h));
    EXPECT_FALSE(f.NearAt(f.w / 2, f.h / 2, Color::Hex(0x1e2a3a), 4));  // not the bare camera
}

// A picture a scene's first frame sets (the level's backdrop follows the theme) is named in time.
TEST(SdlResources, APictureSetOnTheFirstFrameIsNotFreedWithTheOldScene) {
    struct SetOnStart : Behaviour<SetOnStart> {
        void Start() override {
            GetComponent<SpriteRenderer>()->SetSprite(Resources::LoadSprite("Fruit/Fruit"));
        }
    };
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "fruit", Pictures({"Fruit/Fruit"}));
    engine.RegisterScene(1, "fruit set late", [](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        GameObject& o = w.CreateObject("backdrop");
        o.AddComponent<SpriteRenderer>().SetSize({12.42f, 22.08f});
        o.AddComponent<SetOnStart>();
    });
    engine.LoadSceneNow(0);
    engine.Step();
    sdl.ResetPicturePeak();
    size_t held = sdl.PeakPictureBytes();
    engine.LoadSceneNow(1);
    engine.Step();
    // Nothing was decoded again: the copy held is all there ever was.
    EXPECT_EQ(sdl.PeakPictureBytes(), held);
    EXPECT_TRUE(HoldsAny(sdl, "Fruit/Fruit"));
}

// A scene asks for the next one's pictures while it is built (the loading screen for the start
// screen's, a level for the next level's): they are decoded behind its own and still there when
// the next scene comes, however many frames it showed meanwhile.
TEST(SdlResources, PicturesAskedForAheadWhileASceneStartsWaitForTheNextScene) {
    enum class When { onEnable, start, laterUpdate };
    struct AsksAhead : Behaviour<AsksAhead> {
        When when = When::onEnable;
        int updates = 0;
        void Ask() { Resources::DecodeAhead({"Fruit/Fruit", "Fruit/apple"}); }
        void OnEnable() override {
            if (when == When::onEnable) Ask();
        }
        void Start() override {
            if (when == When::start) Ask();
        }
        void Update() override {
            if (when == When::laterUpdate && ++updates == 4) Ask();
        }
    };
    for (When when : {When::onEnable, When::start, When::laterUpdate}) {
        SCOPED_TRACE(int(when));
        auto owned = std::make_unique<SdlBackend>(SdlOptions{});
        SdlBackend& sdl = *owned;
        Engine engine(std::move(owned));
        engine.RegisterScene(0, "asks", [when, shows = Pictures({"Animal/Animal"})](World& w) {
            shows(w);
            w.CreateObject("asker").AddComponent<AsksAhead>().when = when;
        });
        engine.RegisterScene(1, "fruit", Pictures({"Fruit/Fruit", "Fruit/apple"}));
        engine.LoadSceneNow(0);
        for (int i = 0; i < 8; ++i) {
            RenderState::MarkDirty();
            engine.Step();
        }
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (sdl.DecodedPicturesUntaken() < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(sdl.DecodedPicturesUntaken(), 2u);
        EXPECT_FALSE(HoldsAny(sdl, "Fruit/"));
        engine.LoadSceneNow(1);
        engine.Step();
        EXPECT_EQ(sdl.DecodedPicturesUntaken(), 0u);
        EXPECT_TRUE(HoldsAny(sdl, "Fruit/Fruit"));
        EXPECT_TRUE(HoldsAny(sdl, "Fruit/apple"));
    }
}

// The start screen shows the level's backdrop as a small card and asks for it ahead: the copy it
// holds is too small for the level, which would decode the picture again on its first frame.
TEST(SdlResources, APictureHeldOnlyAsASmallCopyIsDecodedAheadForTheNextScene) {
    struct AsksInStart : Behaviour<AsksInStart> {
        void Start() override { Resources::DecodeAhead({"Animal/Animal"}); }
    };
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "card", [](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        GameObject& card = w.CreateObject("card");
        auto& r = card.AddComponent<SpriteRenderer>();
        r.SetSprite(Resources::LoadSprite("Animal/Animal"));
        r.SetSize({2.5f, 4.4f});
        card.AddComponent<AsksInStart>();
    });
    engine.RegisterScene(1, "backdrop", Pictures({"Animal/Animal"}));
    engine.LoadSceneNow(0);
    for (int i = 0; i < 8; ++i) {
        RenderState::MarkDirty();
        engine.Step();
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sdl.DecodedPicturesUntaken() < 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(sdl.DecodedPicturesUntaken(), 1u);
    engine.LoadSceneNow(1);
    engine.Step();
    EXPECT_EQ(sdl.DecodedPicturesUntaken(), 0u);
    EXPECT_TRUE(HoldsAny(sdl, "Animal/Animal"));
}

TEST(SdlResources, TheBackdropIsDrawnFromAWindowSizeCopyAndWhatItHidesIsNotDrawn) {
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "level", [](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        auto put = [&](const char* path, int order) -> SpriteRenderer& {
            auto& r = w.CreateObject(path).AddComponent<SpriteRenderer>();
            r.SetSprite(Resources::LoadSprite(path));
            r.SetSortingOrder(order);
            return r;
        };
        put("Fruit/apple", -30).SetSize({30, 30});  // under the backdrop
        put("Animal/Animal", -20);                  // at its natural size, as a level has it
        put("Animal/huli", 0);
    });
    engine.LoadSceneNow(0);
    engine.Step();
    EXPECT_TRUE(Holds(sdl, "Animal/Animal", {540, 960}));
    EXPECT_FALSE(Holds(sdl, "Animal/Animal", {1242, 2208}));  // the full size is let go
    EXPECT_TRUE(Holds(sdl, "Animal/huli", {300, 300}));  // small pictures are drawn as they are
    EXPECT_FALSE(HoldsAny(sdl, "Fruit/apple"));
    SdlFrame f;
    ASSERT_TRUE(sdl.ReadPixels(f.argb, f.w, f.h));
    // The backdrop reaches every edge although it falls a hair short of the view.
    Color background = Camera{}.backgroundColor;
    for (auto [x, y] : {std::pair{0, 0}, {f.w - 1, 0}, {0, f.h - 1}, {f.w - 1, f.h - 1}})
        EXPECT_FALSE(f.NearAt(x, y, background, 6)) << x << "," << y;

    sdl.SetWindowSize(360, 640);
    engine.Step();
    engine.Step();
    EXPECT_TRUE(Holds(sdl, "Animal/Animal", {360, 640}));
    EXPECT_FALSE(Holds(sdl, "Animal/Animal", {540, 960}));
}

// Canvas pictures: a backdrop over the window, the same picture as a thumbnail below it in the
// same frame, and another backdrop as a small raw image.
TEST(SdlResources, LargeCanvasPicturesAreKeptOnlyAtTheSizeShown) {
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "start", [](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>(Vector2{1242, 2208});
        auto widget = [&](const char* name, Vector3 at, Vector2 size) -> GameObject& {
            GameObject& o = canvas.CreateChild(name);
            o.SetLocalPosition(at);
            o.AddComponent<RectTransform>(size);
            return o;
        };
        auto& back = widget("back", {}, {1242, 2208}).AddComponent<Image>();
        back.sprite = Resources::LoadSprite("UI/bg_start");
        back.cover = true;
        widget("thumb", {-300, 0, 0}, {300, 533}).AddComponent<Image>().sprite =
            Resources::LoadSprite("UI/bg_start");
        widget("theme", {300, 0, 0}, {200, 356}).AddComponent<RawImage>().texture =
            Resources::LoadTexture("Fruit/Fruit");
    });
    engine.LoadSceneNow(0);
    for (int i = 0; i < 3; ++i) {
        RenderState::MarkDirty();
        engine.Step();
    }
    EXPECT_TRUE(Holds(sdl, "UI/bg_start", {540, 960}));  // the thumbnail draws from it too
    EXPECT_FALSE(Holds(sdl, "UI/bg_start", {1242, 2208}));
    bool small = false;
    for (const auto& [file, size] : sdl.HeldTextures())
        if (file.find("Fruit/Fruit") != std::string::npos) small = size.x < 150 && size.y < 270;
    EXPECT_TRUE(small);
    SdlFrame f;
    ASSERT_TRUE(sdl.ReadPixels(f.argb, f.w, f.h));
    EXPECT_FALSE(f.NearAt(f.w / 2, 40, Camera{}.backgroundColor, 6));
}

// Each scene a canvas of labels; those in `hidden` sit on a panel not shown.
Engine::SceneBuilder Labels(std::vector<const char*> shown, std::vector<const char*> hidden = {}) {
    return [shown, hidden](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>(Vector2{1242, 2208});
        GameObject& panel = canvas.CreateChild("panel");
        panel.AddComponent<RectTransform>(Vector2{1242, 2208});
        panel.SetActive(false);
        float y = 800;
        auto label = [&](GameObject& parent, const char* text) {
            GameObject& o = parent.CreateChild(text);
            o.SetLocalPosition({0, y -= 200, 0});
            o.AddComponent<RectTransform>(Vector2{1000, 150});
            o.AddComponent<Text>().SetText(text);
        };
        for (const char* t : shown) label(canvas, t);
        for (const char* t : hidden) label(panel, t);
    };
}

TEST(SdlResources, ASceneKeepsOnlyTheTextItsFirstFrameShows) {
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    if (!sdl.hasFont()) GTEST_SKIP() << "no Chinese font";
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "start", Labels({"开始游戏", "选择关卡", "主题"}));
    engine.RegisterScene(1, "level", Labels({"第 1 关", "主题"}, {"恭喜过关"}));
    engine.LoadSceneNow(0);
    engine.Step();
    EXPECT_EQ(sdl.TextCount(), 3u);
    engine.LoadSceneNow(1);
    engine.Step();
    EXPECT_EQ(sdl.TextCount(), 2u);  // the hidden panel's label is rendered when it opens
    engine.LoadSceneNow(1);
    engine.Step();
    EXPECT_EQ(sdl.TextCount(), 2u);
}

// A panel fading in shows its lines fading, not a line rendered anew at every step of the fade:
// one text held however many steps, and at full opacity the same pixels as a label never faded.
TEST(SdlResources, AFadingLabelIsRenderedOnce) {
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    if (!sdl.hasFont()) GTEST_SKIP() << "no Chinese font";
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "level", Labels({"第 1 关"}));
    engine.LoadSceneNow(0);
    engine.Step();
    SdlFrame plain;
    ASSERT_TRUE(sdl.ReadPixels(plain.argb, plain.w, plain.h));
    GameObject* canvas = engine.world().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto& group = canvas->AddComponent<CanvasGroup>();
    std::vector<uint32_t> halfway;
    for (int i = 0; i <= 10; ++i) {
        group.alpha = float(i) / 10;
        RenderState::MarkDirty();
        engine.Step();
        if (i == 5) {
            SdlFrame f;
            ASSERT_TRUE(sdl.ReadPixels(f.argb, f.w, f.h));
            halfway = f.argb;
        }
    }
    EXPECT_EQ(sdl.TextCount(), 1u);
    SdlFrame faded;
    ASSERT_TRUE(sdl.ReadPixels(faded.argb, faded.w, faded.h));
    EXPECT_TRUE(faded.argb == plain.argb);
    EXPECT_FALSE(halfway == plain.argb);  // and halfway it did show faded
}

TEST(SdlResources, MusicStreamsBesideEffectsAndALeftSceneFreesItsChunks) {
    AudioDriver dummy("dummy");
    SdlAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    const AudioClip* piece = Resources::LoadAudioClip("Voice/游戏背景音乐");
    const AudioClip* effect = Resources::LoadAudioClip("Voice/连线成功");
    ASSERT_TRUE(piece && effect);
    int music = audio.OpenChannel("musicAudio");
    int sound = audio.OpenChannel("soundAudio");

    audio.Play(music, piece, true, 0.5f);
    EXPECT_TRUE(audio.IsStreaming(music));
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_EQ(audio.MixerVolume(music), 64);
    EXPECT_EQ(audio.DecodedBytes(), 0u);  // nothing of the piece decoded ahead
    audio.Play(sound, effect, false, 1);
    EXPECT_FALSE(audio.IsStreaming(sound));
    EXPECT_GT(audio.DecodedBytes(), 0u);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(sound));

    audio.Pause(music);
    EXPECT_TRUE(audio.IsPaused(music));
    EXPECT_FALSE(audio.IsPaused(sound));
    audio.Resume(music);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.SetListenerEnabled(false);
    EXPECT_EQ(audio.MixerVolume(music), 0);
    audio.SetListenerEnabled(true);
    EXPECT_EQ(audio.MixerVolume(music), 64);

    // The result sound on the music channel is an effect: the stream stops for it.
    audio.Play(music, effect, false, 1);
    EXPECT_FALSE(audio.IsStreaming(music));
    EXPECT_TRUE(audio.IsPlaying(music));

    audio.CloseChannel(music);
    audio.CloseChannel(sound);
    audio.ReleaseUnused();
    EXPECT_EQ(audio.DecodedBytes(), 0u);
}

}  // namespace
