// What the SDL backend holds in memory: pictures only while a scene draws them, music streamed
// rather than decoded whole, effects as chunks freed with the scene that played them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "AudioDriver.h"
#include "SdlFrame.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// A scene of one camera and a picture per path, each filling the game area.
Engine::SceneBuilder Pictures(std::vector<const char*> paths) {
    return [paths](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        int order = 0;
        for (const char* p : paths) {
            auto& r = w.CreateObject(p).AddComponent<SpriteRenderer>();
            r.SetSprite(Resources::LoadSprite(p));
            r.SetSize({12.42f, 22.08f});
            r.SetSortingOrder(order++);
            r.SetColor({1, 1, 1, 0.5f});  // translucent, so every picture shows
        }
    };
}

TEST(SdlResources, ASceneChangeFreesThePicturesOnlyTheOldSceneDrew) {
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "animals", Pictures({"Animal/Animal", "Animal/huli", "UI/bg_start"}));
    engine.RegisterScene(1, "fruit", Pictures({"Fruit/Fruit", "Fruit/apple", "UI/bg_start"}));
    engine.RegisterScene(2, "animals again", Pictures({"Animal/Animal"}));
    const Sprite* backdrop = Resources::LoadSprite("Animal/Animal");
    ASSERT_NE(backdrop, nullptr);

    engine.LoadSceneNow(0);
    engine.Step();
    size_t first = sdl.TextureCount();
    EXPECT_GE(first, 2u);
    engine.LoadSceneNow(1);
    engine.Step();
    // The old scene's two pictures went; the one both scenes draw stayed.
    EXPECT_EQ(sdl.TextureCount(), first);
    engine.LoadSceneNow(2);
    engine.Step();
    EXPECT_EQ(sdl.TextureCount(), 1u);
    // The resource handed out before is still good, and draws again once the picture reloads.
    EXPECT_EQ(Resources::LoadSprite("Animal/Animal"), backdrop);
    SdlFrame f;
    ASSERT_TRUE(sdl.ReadPixels(f.argb, f.w, f.h));
    EXPECT_FALSE(f.NearAt(f.w / 2, f.h / 2, Color::Hex(0x1e2a3a), 4));  // not the bare camera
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
