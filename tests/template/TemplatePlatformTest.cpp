// The template platform runs the game: the loading screen hands over to the start screen with no
// error, the window title comes from the game, and its silent mixer answers as a mixer does.
#include <gtest/gtest.h>

#include <memory>

#include "FreshGame.h"
#include "engine/AppConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/template/TemplateBackend.h"
#include "scenes/Scenes.h"

namespace {

TEST(TemplatePlatform, RunsTheGameFromTheLoadingScreenToTheStartScreen) {
    auto store = FreshGameState();
    LogCapture log;
    auto owned = MakeTemplateBackend({540, 960});
    auto* backend = static_cast<TemplateBackend*>(owned.get());
    Engine engine(std::move(owned));
    scenes::RegisterAll(engine);
    engine.LoadSceneNow(scenes::loadingScene);
    for (int frame = 0; frame < 240 && engine.activeSceneIndex() != scenes::startScene; ++frame)
        engine.Step();
    EXPECT_EQ(engine.activeSceneIndex(), scenes::startScene);
    for (const LogRecord& r : log.records())
        EXPECT_NE(r.level, LogLevel::error) << r.text;
    EXPECT_EQ(backend->window().title, GameAppConfig().windowTitle);
    Preferences::Use(nullptr);
}

TEST(TemplatePlatform, TheSilentMixerKeepsEachChannelsState) {
    SilentAudio audio;
    const AudioClip* clip = reinterpret_cast<const AudioClip*>(&audio);  // never read
    int music = audio.OpenChannel("music"), voice = audio.OpenChannel("voice");
    audio.Play(music, clip, true, 1);
    audio.Pause(voice);  // nothing plays there: nothing to pause
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPaused(voice));
    audio.Pause(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPaused(music));
    audio.Resume(music);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Play(voice, clip, false, 1);
    audio.CloseChannel(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_FALSE(audio.IsPlaying(7));  // never opened
}

}  // namespace
