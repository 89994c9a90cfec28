// The synthesizer behind the game's sound: its plucked strings sound at their note, music
// comes out levelled under the ceiling with a joined loop, and tracks can re-voice a pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth/src/Render.h"
#include "synth/src/SongParser.h"

namespace {

constexpr double kRate = 44100.0;

// The shortest lag between 0.5 and 20 ms where the signal matches itself about as well as anywhere
// (longer lags that span several periods match too).
double PitchHz(const std::vector<double>& x, std::size_t from, std::size_t to) {
    std::vector<double> score(882, 0.0);
    for (std::size_t lag = 20; lag < score.size(); ++lag) {
        double sum = 0.0, energy = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            sum += x[i] * x[i + lag];
            energy += x[i + lag] * x[i + lag];
        }
        score[lag] = sum / std::sqrt(energy + 1e-12);
    }
    const double best = *std::max_element(score.begin(), score.end());
    std::size_t bestLag = 21;
    while (bestLag + 1 < score.size() &&
           !(score[bestLag] >= 0.9 * best && score[bestLag] >= score[bestLag - 1] &&
             score[bestLag] >= score[bestLag + 1]))
        ++bestLag;
    // A parabola through the peak's neighbours gives the fractional lag.
    auto at = [&](std::size_t lag) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i + lag];
        return sum;
    };
    const double l = at(bestLag - 1), c = at(bestLag), r = at(bestLag + 1);
    const double shift = 0.5 * (l - r) / (l - 2.0 * c + r);
    return kRate / (static_cast<double>(bestLag) + shift);
}

std::string PluckSong(const std::string& note) {
    return "clip effect\nlength 0.6\nchannels 1\nlevel peak -3\n"
           "instrument s\n wave pluck\n pluck 1.5 0.5\n env 0.001 0.1 1 0.2\nend\n"
           "pattern p s\n " +
           note + ":2\nend\ntrack p\n";
}

TEST(Synth, PluckedStringsSoundAtTheirNote) {
    const struct {
        const char* note;
        double hz;
    } cases[] = {{"A2", 110.0}, {"A4", 440.0}, {"E5", 659.26}, {"C6", 1046.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        const StereoBuffer clip = RenderClip(ParseSong(PluckSong(c.note)));
        const double hz = PitchHz(clip.left, 4410, 13230);
        EXPECT_NEAR(hz / c.hz, 1.0, 0.005) << hz << " Hz";
        // A string rings and fades: later it is quieter than just after the pick.
        const auto rms = [&](std::size_t a, std::size_t b) {
            double s = 0.0;
            for (std::size_t i = a; i < b; ++i) s += clip.left[i] * clip.left[i];
            return std::sqrt(s / static_cast<double>(b - a));
        };
        EXPECT_GT(rms(2000, 6000), 1.5 * rms(20000, 24000));
        EXPECT_GT(rms(20000, 24000), 0.0);
    }
}

// A loud chord held across the loop point, chorus and compression: the loop comes out at the RMS
// target, under the ceiling, and its last sample leads into its first as its neighbours do.
TEST(Synth, MusicIsLevelledUnderTheCeilingAndItsLoopJoins) {
    const Song song = ParseSong(
        "clip music\ntempo 120\nbars 2\nlevel rms -14\nreverb 0.6 0.5 0.5\nchorus 12 3 0.7\n"
        "compress 3 4\n"
        "instrument pad\n wave saw\n unison 3 12 0.8\n env 0.01 0.3 0.8 0.6\n chorus 0.6\n"
        " send 0.4\nend\n"
        "instrument kick\n wave sine\n note A1\n pitch 24 0.03\n env 0.001 0.2 0 0.1\nend\n"
        "pattern chord pad\n . . . . . . C4maj:2 | A3min:6 . . |\nend\n"
        "pattern k kick\n X . . . X . . . | X . . . X . X X |\nend\n"
        "track chord\ntrack k\n");
    const StereoBuffer loop = RenderClip(song);
    ASSERT_EQ(loop.Frames(), static_cast<std::size_t>(4.0 * kRate));
    const Levels levels = Measure(loop);
    EXPECT_NEAR(20.0 * std::log10(levels.rms), -14.0, 0.5);
    EXPECT_LE(levels.peak, std::pow(10.0, -2.0 / 20.0) + 1e-9);

    std::vector<double> steps;
    for (std::size_t i = 1; i < loop.Frames(); ++i)
        steps.push_back(std::abs(loop.left[i] - loop.left[i - 1]));
    std::sort(steps.begin(), steps.end());
    const double p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(loop.left.front() - loop.left.back()), p99);
    EXPECT_LE(std::abs(loop.right.front() - loop.right.back()), p99);
}

TEST(Synth, TrackHandsAPatternToAnotherInstrument) {
    const std::string head =
        "clip music\ntempo 120\nbars 2\n"
        "instrument pad\n wave sine\nend\n"
        "instrument harp\n wave pluck\n arp up 0.5\nend\n"
        "pattern ch pad\n C4maj:8 |\nend\n";
    const Song song = ParseSong(head + "track ch ch^2~harp\n");
    std::vector<NoteEvent> pad, harp;
    for (const NoteEvent& n : song.notes) (n.instrument == 0 ? pad : harp).push_back(n);
    // The pad holds the chord; the harp runs through it a tone higher, one note per half beat.
    ASSERT_EQ(pad.size(), 3u);
    for (const NoteEvent& n : pad) EXPECT_DOUBLE_EQ(n.startBeat, 0.0);
    ASSERT_EQ(harp.size(), 8u);
    const int run[] = {62, 66, 69, 62, 66, 69, 62, 66};
    for (std::size_t i = 0; i < harp.size(); ++i) {
        EXPECT_DOUBLE_EQ(harp[i].startBeat, 4.0 + 0.5 * static_cast<double>(i));
        EXPECT_EQ(harp[i].midi, run[i]);
    }
    try {
        ParseSong(head + "track ch~flute\n");
        ADD_FAILURE() << "an unknown instrument was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("unknown instrument in 'ch~flute'"), std::string::npos)
            << e.what();
    }
}

}  // namespace
