#include "Render.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"
#include "Effects.h"
#include "Master.h"
#include "Voice.h"

namespace {

// Long enough for the longest reverb and echo in the songs to fall below hearing.
constexpr double kTailSeconds = 10.0;
// Samples above the knee bend smoothly towards the ceiling (-1.5 dBFS) instead of clipping.
constexpr double kKnee = 0.55;
constexpr double kCeiling = 0.84;

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

void RenderNotes(const Song& song, MixBus& bus) {
    for (std::size_t i = 0; i < song.notes.size(); ++i) {
        const NoteEvent& note = song.notes[i];
        const Instrument& in = song.instruments[note.instrument];
        const double start = song.BeatToSeconds(note.startBeat);
        const double end = song.BeatToSeconds(note.startBeat + note.lengthBeats);
        const NoteTiming timing{Frames(start), (end - start) * in.gate};
        const std::uint32_t seed =
            song.seed * 2654435761u ^ static_cast<std::uint32_t>(i + 1) * 40503u;
        RenderNote(in, note, timing, seed, bus);
    }
}

// The loop's last bars ring on past its end; adding that ring onto the start makes the seam
// sound as it would in the middle of endless play.
StereoBuffer FoldLoop(const StereoBuffer& full, std::size_t loop) {
    StereoBuffer out(loop);
    for (std::size_t i = 0; i < full.Frames(); ++i) {
        out.left[i % loop] += full.left[i];
        out.right[i % loop] += full.right[i];
    }
    return out;
}

StereoBuffer TrimEffect(const StereoBuffer& full, std::size_t length) {
    StereoBuffer out(length);
    const std::size_t fade = std::min<std::size_t>(length / 4, Frames(0.02));
    for (std::size_t i = 0; i < length; ++i) {
        const double g = i + fade >= length ? static_cast<double>(length - i) / fade : 1.0;
        out.left[i] = full.left[i] * g;
        out.right[i] = full.right[i] * g;
    }
    return out;
}

double SoftLimit(double x) {
    const double a = std::abs(x);
    if (a <= kKnee) return x;
    const double bent = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
    return std::copysign(bent, x);
}

void Scale(StereoBuffer& b, double gain, bool limit) {
    for (auto* channel : {&b.left, &b.right})
        for (double& x : *channel) x = limit ? SoftLimit(x * gain) : x * gain;
}

void Level(const Song& song, StereoBuffer& b) {
    const double target = std::pow(10.0, song.levelDb / 20.0);
    if (song.level == LevelMode::peak) {
        Scale(b, target / std::max(Measure(b).peak, 1e-9), false);
        return;
    }
    // The limiter takes a little off the loudest parts, so converge on the target in a few passes.
    for (int pass = 0; pass < 4; ++pass) Scale(b, target / std::max(Measure(b).rms, 1e-9), true);
}

void DownmixToMono(StereoBuffer& b) {
    for (std::size_t i = 0; i < b.Frames(); ++i)
        b.left[i] = b.right[i] = 0.5 * (b.left[i] + b.right[i]);
}

}  // namespace

Levels Measure(const StereoBuffer& buffer) {
    Levels levels;
    double sum = 0.0;
    for (const auto* channel : {&buffer.left, &buffer.right})
        for (double x : *channel) {
            levels.peak = std::max(levels.peak, std::abs(x));
            sum += x * x;
        }
    levels.rms = buffer.Frames() ? std::sqrt(sum / (2.0 * buffer.Frames())) : 0.0;
    return levels;
}

StereoBuffer RenderClip(const Song& song) {
    const bool music = song.kind == ClipKind::music;
    const std::size_t length = Frames(music ? song.LoopSeconds() : song.lengthSeconds);
    MixBus bus(length + (music ? Frames(kTailSeconds) : 0));
    RenderNotes(song, bus);
    ApplyEcho(bus.echo, bus.dry, song);
    ApplyChorus(bus.chorus, bus.dry, song, music ? song.LoopSeconds() : 0.0);
    ApplyReverb(bus.reverb, bus.dry, song.reverbRoom, song.reverbDamp, song.reverbEarly);
    BlockDc(bus.dry);
    StereoBuffer out = music ? FoldLoop(bus.dry, length) : TrimEffect(bus.dry, length);
    if (song.channels == 1) DownmixToMono(out);
    if (music && song.level == LevelMode::rms)
        Master(song, out);
    else
        Level(song, out);
    return out;
}
