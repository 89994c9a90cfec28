// Checks every packaged clip by measurement: it exists, decodes, has a sensible length and level,
// does not clip, and the music loops join without a jump, share one loudness and run at least a
// minute and a half without one stretch simply coming round again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio/RepeatFinder.h"
#include "engine/Log.h"
#include "platform/sdl/AudioProbe.h"

namespace {

enum class ClipUse { music, effect };

struct ClipCase {
    const char* name;
    ClipUse use;
    double minSeconds, maxSeconds;
};

const ClipCase kClips[] = {
    {"1秒倒计时", ClipUse::effect, 0.08, 0.4},     {"游戏背景音乐", ClipUse::music, 90.0, 150.0},
    {"连线失败", ClipUse::effect, 0.15, 0.6},      {"连线成功", ClipUse::effect, 0.2, 0.8},
    {"选中", ClipUse::effect, 0.03, 0.2},          {"解锁新主题", ClipUse::effect, 0.8, 2.5},
    {"过关成功", ClipUse::effect, 1.5, 3.5},       {"没有过关", ClipUse::effect, 1.5, 3.5},
    {"国际竞技", ClipUse::music, 90.0, 150.0},     {"女神的秘密", ClipUse::music, 90.0, 150.0},
    {"浩瀚太空", ClipUse::music, 90.0, 150.0},     {"甜品坊", ClipUse::music, 30.0, 150.0},
    {"阳光运动", ClipUse::music, 90.0, 150.0},     {"童话乐园", ClipUse::music, 30.0, 150.0},
    {"极速空间", ClipUse::music, 90.0, 150.0},     {"魅力桌球", ClipUse::music, 30.0, 150.0},
    {"首页背景音乐", ClipUse::music, 90.0, 150.0},
};

double Db(double amplitude) { return 20.0 * std::log10(amplitude); }

// The loader tries .ogg before .wav; the test looks where the game would.
std::optional<std::filesystem::path> FindClip(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TT_SOURCE_DIR) / "assets" / "Voice";
    for (const char* ext : {".ogg", ".wav"}) {
        const auto path = folder / std::filesystem::u8path(name + ext);
        if (std::filesystem::exists(path)) return path;
    }
    return std::nullopt;
}

class SoundClips : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SoundClips, EveryClipIsPresentDecodesAndIsLevelledCleanly) {
    std::vector<double> musicRmsDb;
    for (const ClipCase& clip : kClips) {
        SCOPED_TRACE(clip.name);
        const auto path = FindClip(clip.name);
        ASSERT_TRUE(path.has_value()) << "no .ogg or .wav for " << clip.name;
        const auto probe = ProbeAudioFile(*path);
        ASSERT_TRUE(probe.has_value()) << path->string() << " does not decode";

        EXPECT_GE(probe->durationSeconds, clip.minSeconds);
        EXPECT_LE(probe->durationSeconds, clip.maxSeconds);
        EXPECT_GT(Db(probe->rms), -40.0) << "nearly silent";
        EXPECT_LT(probe->peak, 1.0);
        EXPECT_LT(probe->fullScaleFraction, 1e-5) << "clipped";
        EXPECT_LT(std::abs(probe->dcOffset), 0.005);
        if (clip.use == ClipUse::music) {
            EXPECT_LT(Db(probe->peak), -0.9) << "music must keep 1 dB of headroom";
            // A loop that does not join would jump far beyond the clip's ordinary sample steps.
            EXPECT_LE(probe->seamStep, probe->stepP99) << "audible seam at the loop point";
            musicRmsDb.push_back(Db(probe->rms));
        }
    }
    ASSERT_EQ(musicRmsDb.size(), 10u);
    const auto [quietest, loudest] = std::minmax_element(musicRmsDb.begin(), musicRmsDb.end());
    EXPECT_LT(*loudest - *quietest, 1.0) << "music pieces differ too much in loudness";
}

// Decimated by 12 (3675 Hz) the melodies' fundamentals are still there, so sections that differ
// only in a tune or a counter-line still differ; a copied section matches at about 0.99 or more
// even through the encoder.
constexpr int kDecimate = 12;
constexpr double kCopied = 0.97;

class MusicSections : public SoundClips, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicSections, NoStretchOfNineSecondsComesBackUnchanged) {
    const auto path = FindClip(GetParam());
    ASSERT_TRUE(path.has_value());
    const auto audio = DecodeAudioFile(*path);
    ASSERT_TRUE(audio.has_value());
    const std::vector<float> mono = MonoDecimated(audio->samples, audio->channels, kDecimate);
    // 6 s windows every 3 s: any copied stretch of 9 s or more holds one whole window.
    const RepeatFound found =
        FindRepeat(mono, audio->frequency / static_cast<double>(kDecimate), 6.0, 3.0);
    EXPECT_LT(found.similarity, kCopied) << "the stretch at " << found.atSeconds
                                         << " s comes back at " << found.againSeconds << " s";
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, MusicSections,
                         ::testing::Values("游戏背景音乐", "国际竞技", "女神的秘密", "浩瀚太空",
                                           "甜品坊", "阳光运动", "童话乐园", "极速空间", "魅力桌球",
                                           "首页背景音乐"),
                         [](const auto& piece) { return "piece" + std::to_string(piece.index); });

// The finder itself, on a made-up piece: a section played twice is found where it lies; the same
// section with a counter-line over it the second time is not a copy.
TEST(RepeatFinder, FindsACopiedSectionButNotAVariedOne) {
    constexpr double rate = 3675.0;
    const auto section = [&](unsigned seed, double seconds) {
        std::vector<float> out(static_cast<std::size_t>(seconds * rate));
        unsigned state = seed;
        double freq = 220.0, phase = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (i % 1837 == 0) {  // a new note every half second
                state = state * 1103515245u + 12345u;
                freq = 150.0 + (state >> 16) % 900;
            }
            phase += freq / rate;
            out[i] = static_cast<float>(0.3 * std::sin(6.283185307 * phase));
        }
        return out;
    };
    const auto a = section(1, 10.0), b = section(2, 10.0), counter = section(3, 10.0);
    std::vector<float> copied = a, varied = a;
    copied.insert(copied.end(), b.begin(), b.end());
    varied.insert(varied.end(), b.begin(), b.end());
    copied.insert(copied.end(), a.begin(), a.end());
    for (std::size_t i = 0; i < a.size(); ++i) varied.push_back(a[i] + 0.5f * counter[i]);

    const RepeatFound found = FindRepeat(copied, rate, 6.0, 3.0);
    EXPECT_GT(found.similarity, 0.999);
    EXPECT_NEAR(std::abs(found.againSeconds - found.atSeconds), 20.0, 0.01);
    EXPECT_LT(FindRepeat(varied, rate, 6.0, 3.0).similarity, kCopied);
}

TEST_F(SoundClips, UndecodableFileIsReportedNotMeasured) {
    const auto bogus = std::filesystem::temp_directory_path() / "tt_sound_not_audio.wav";
    {
        std::FILE* f = std::fopen(bogus.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("RIFF this is not a wave file", f);
        std::fclose(f);
    }
    LogCapture log;
    EXPECT_FALSE(ProbeAudioFile(bogus).has_value());
    EXPECT_FALSE(ProbeAudioFile(bogus.parent_path() / "tt_sound_missing.ogg").has_value());
    EXPECT_EQ(log.Count(LogLevel::error, "ProbeAudioFile"), 2);
    std::filesystem::remove(bogus);
}

}  // namespace
