// Mixer channels through the dummy audio driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "AudioDriver.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SdlAudio.h"

namespace {

// Two seconds of a quiet tone: long enough to still be playing while the test runs.
std::filesystem::path WriteTone(const char* name = "tt_sdl_tone.wav", uint32_t seconds = 2) {
    auto file = std::filesystem::temp_directory_path() / name;
    // At this rate and the default two seconds there are 44100 samples of two bytes, 88200 bytes
    // of data, so the RIFF size written below is 88236: the whole file less its first eight bytes.
    constexpr uint32_t rate = 22050;
    const uint32_t samples = rate * seconds;
    std::ofstream out(file, std::ios::binary);
    // Both writers copy the integer's bytes as they lie in memory, so the header comes out right
    // only on a little-endian machine, the order WAV uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A step of 0.125 radians repeats about every 50 samples, near 439 Hz. The cast goes through
    // int16_t because turning a negative double straight into an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(3000 * std::sin(i * 0.125))));
    return file;
}

AudioClip Clip(std::filesystem::path file) {
    AudioClip c;
    // The name is taken before the path is moved from on the next line.
    c.name = file.stem().string();
    c.file = std::move(file);
    return c;
}

TEST(SdlAudio, ChannelPlaysPausesResumesStopsAndListenerSilences) {
    // Declared before the SdlAudio, so it is set up first and destroyed last.
    AudioDriver dummy("dummy");
    SdlAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    AudioClip tone = Clip(WriteTone());
    int music = audio.OpenChannel("music");
    int effect = audio.OpenChannel("effect");
    ASSERT_NE(music, effect);

    audio.Play(music, &tone, true, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(effect));
    // The mixer's scale ends at 128, so 0.5 reads as 64 and 0.25 further down as 32.
    EXPECT_EQ(audio.MixerVolume(music), 64);
    audio.Pause(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPaused(music));
    EXPECT_FALSE(audio.IsPaused(effect));
    audio.Resume(music);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPaused(music));

    audio.Play(effect, &tone, false, 1);
    audio.SetListenerEnabled(false);
    EXPECT_EQ(audio.MixerVolume(music), 0);
    EXPECT_EQ(audio.MixerVolume(effect), 0);
    audio.SetVolume(effect, 0.25f);  // remembered, not heard, while the listener is off
    EXPECT_EQ(audio.MixerVolume(effect), 0);
    audio.SetListenerEnabled(true);
    EXPECT_EQ(audio.MixerVolume(music), 64);
    // 32 rather than the 128 that Play asked for shows that the volume set in between took effect.
    EXPECT_EQ(audio.MixerVolume(effect), 32);

    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(effect));
}

TEST(SdlAudio, ClosedChannelIsReusedAndMissingClipPlaysNothing) {
    AudioDriver dummy("dummy");
    SdlAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    int a = audio.OpenChannel("a");
    audio.CloseChannel(a);
    // The freed number comes back, so from here on the channel opened as "b" is reached through a.
    EXPECT_EQ(audio.OpenChannel("b"), a);

    // Capturing starts before Play, whose message about the file is looked for below.
    LogCapture log;
    AudioClip missing = Clip("/nonexistent/tt_missing.wav");
    audio.Play(a, &missing, false, 1);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(log.Contains("tt_missing.wav"));
    audio.Play(a, nullptr, false, 1);
    EXPECT_FALSE(audio.IsPlaying(a));
}

// Whether a clip is music is read from its file once, not on every play: the file grown to the
// size of a piece afterwards does not make it one.
TEST(SdlAudio, AClipIsJudgedMusicOrEffectOnceForTheRun) {
    AudioDriver dummy("dummy");
    SdlAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    // A file name of its own, since this test rewrites the file and other tests play the default
    // tone.
    AudioClip clip = Clip(WriteTone("tt_sdl_judged.wav"));
    int ch = audio.OpenChannel("sound");
    audio.Play(ch, &clip, false, 1);
    EXPECT_FALSE(audio.IsStreaming(ch));
    // The same path now holds 100 x 22050 x 2 = 4410000 bytes of samples, while the clip object
    // stays as it was.
    WriteTone("tt_sdl_judged.wav", 100);  // well over the size of uncompressed music
    audio.Play(ch, &clip, false, 1);
    EXPECT_FALSE(audio.IsStreaming(ch));
    EXPECT_TRUE(audio.IsPlaying(ch));
    // The counterpart: a new clip of the same length does stream, so it is the earlier judgement,
    // not the size, that kept the first one an effect.
    AudioClip piece = Clip(WriteTone("tt_sdl_piece.wav", 100));
    audio.Play(ch, &piece, false, 1);
    EXPECT_TRUE(audio.IsStreaming(ch));
    std::filesystem::remove(clip.file);
    std::filesystem::remove(piece.file);
}

TEST(SdlAudio, WithoutADeviceEveryCallIsASilentNoOp) {
    AudioDriver none("tt_no_such_driver");
    // Must exist before the SdlAudio, as the message is expected as soon as that is constructed.
    LogCapture log;
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.deviceOpen());
        EXPECT_TRUE(log.Contains("no sound"));
        AudioClip tone = Clip(WriteTone());
        int ch = audio.OpenChannel("music");
        audio.Play(ch, &tone, true, 1);
        audio.SetListenerEnabled(false);
        audio.SetListenerEnabled(true);
        EXPECT_FALSE(audio.IsPlaying(ch));
    }
}

}  // namespace
