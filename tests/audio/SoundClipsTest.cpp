// Checks every packaged clip by measurement: it exists, decodes, has a sensible length and level,
// does not clip, and the music loops join without a jump and share one loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioProbe.h"
#include "platform/Log.h"

namespace {

enum class ClipUse { music, effect };

struct ClipCase {
    const char* name;
    ClipUse use;
    double minSeconds, maxSeconds;
};

const ClipCase kClips[] = {
    {"1秒倒计时", ClipUse::effect, 0.08, 0.4},     {"游戏背景音乐", ClipUse::music, 30.0, 120.0},
    {"连线失败", ClipUse::effect, 0.15, 0.6},      {"连线成功", ClipUse::effect, 0.2, 0.8},
    {"选中", ClipUse::effect, 0.03, 0.2},          {"解锁新主题", ClipUse::effect, 0.8, 2.5},
    {"过关成功", ClipUse::effect, 1.5, 3.5},       {"没有过关", ClipUse::effect, 1.5, 3.5},
    {"国际竞技", ClipUse::music, 30.0, 120.0},     {"女神的秘密", ClipUse::music, 30.0, 120.0},
    {"浩瀚太空", ClipUse::music, 30.0, 120.0},     {"甜品坊", ClipUse::music, 30.0, 120.0},
    {"阳光运动", ClipUse::music, 30.0, 120.0},     {"童话乐园", ClipUse::music, 30.0, 120.0},
    {"极速空间", ClipUse::music, 30.0, 120.0},     {"魅力桌球", ClipUse::music, 30.0, 120.0},
    {"首页背景音乐", ClipUse::music, 30.0, 120.0},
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
    EXPECT_LT(*loudest - *quietest, 3.0) << "music pieces differ too much in loudness";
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
