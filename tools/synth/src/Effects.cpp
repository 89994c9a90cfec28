/*
 * Mixes reverb, chorus and echo into a clip and strips its constant offset. Each effect reads a
 * send buffer and adds its result to out, so effects stack and what out already holds is kept. Out
 * needs at least as many frames as send, and tails are cut at the end of send. Delay lines and
 * filters live inside one call, so each call starts from silence. BlockDc instead rewrites its
 * buffer in place.
 */
#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "Dsp.h"

namespace {

// A delay line that feeds itself through a lowpass, so each echo comes back weaker and, with damp
// above 0, duller. With feedback 0.8 and damp 0, an impulse of 1 returns as 1 after size samples
// and as 0.8 after twice that. Size must not be 0, as the index wraps by modulo.
class Comb {
  public:
    explicit Comb(std::size_t size) : buffer_(size, 0.0) {}
    double Process(double x, double feedback, double damp) {
        const double out = buffer_[at_];
        store_ = out * (1.0 - damp) + store_ * damp;
        buffer_[at_] = x + store_ * feedback;
        at_ = (at_ + 1) % buffer_.size();
        return out;
    }

  private:
    std::vector<double> buffer_;
    std::size_t at_ = 0;
    double store_ = 0.0;
};

// Smears an impulse into a denser run of echoes: an input of 1 gives -1 at once, 1 after size
// samples, then 0.5, 0.25 and so on.
class Allpass {
  public:
    explicit Allpass(std::size_t size) : buffer_(size, 0.0) {}
    double Process(double x) {
        const double held = buffer_[at_];
        buffer_[at_] = x + held * 0.5;
        at_ = (at_ + 1) % buffer_.size();
        return held - x;
    }

  private:
    std::vector<double> buffer_;
    std::size_t at_ = 0;
};

// Mutually prime delay lengths spread the echoes so no single pitch rings.
constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpasses = {556, 441, 341, 225};
// Every delay line on the right is 23 samples (about 0.5 ms) longer, so the two sides differ
// although both get the same mono input.
constexpr std::size_t kStereoSpread = 23;

// The combs run side by side on the same input, and their sum then passes through the allpasses
// one after another.
struct ReverbSide {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    explicit ReverbSide(std::size_t spread) {
        for (auto n : kCombs) combs.emplace_back(n + spread);
        for (auto n : kAllpasses) allpasses.emplace_back(n + spread);
    }
    double Process(double x, double feedback, double damp) {
        double sum = 0.0;
        for (auto& c : combs) sum += c.Process(x, feedback, damp);
        for (auto& a : allpasses) sum = a.Process(sum);
        return sum;
    }
};

// Read must come before Write in each sample; the delay is then exactly size samples. The size is
// raised to at least 1 so that Read has an element and the modulo isn't by zero.
class Delay {
  public:
    explicit Delay(std::size_t size) : buffer_(std::max<std::size_t>(size, 1), 0.0) {}
    double Read() const { return buffer_[at_]; }
    void Write(double x) {
        buffer_[at_] = x;
        at_ = (at_ + 1) % buffer_.size();
    }

  private:
    std::vector<double> buffer_;
    std::size_t at_ = 0;
};

}  // namespace

// Early reflections of a small room (ms, gain): walls at a few metres, different per side.
struct Tap {
    double ms, gain;
};
constexpr std::array<Tap, 5> kEarlyLeft = {
    {{7.1, 0.8}, {13.7, 0.6}, {19.3, 0.5}, {27.9, 0.35}, {36.2, 0.25}}};
constexpr std::array<Tap, 5> kEarlyRight = {
    {{8.9, 0.75}, {15.1, 0.6}, {22.6, 0.45}, {30.4, 0.35}, {39.7, 0.2}}};
constexpr double kPreDelayMs = 18.0;

double Tapped(const StereoBuffer& send, std::size_t i, const std::array<Tap, 5>& taps) {
    double sum = 0.0;
    for (const Tap& t : taps) {
        const auto back = static_cast<std::size_t>(t.ms * kSampleRate / 1000.0);
        // The index is unsigned, so without this test a tap reaching before the start would wrap
        // around. The 7.1 ms tap looks 313 samples back and is silent until then.
        if (i >= back) sum += t.gain * (send.left[i - back] + send.right[i - back]);
    }
    return sum;
}

// Reads between samples by linear interpolation: 2.25 gives 0.75 of x[2] plus 0.25 of x[3].
// Positions before the start, or without a right-hand neighbour, read as silence. The negative
// test must precede the cast to an unsigned index.
double ReadAt(const std::vector<double>& x, double at) {
    if (at < 0.0) return 0.0;
    const auto i = static_cast<std::size_t>(at);
    if (i + 1 >= x.size()) return 0.0;
    const double frac = at - static_cast<double>(i);
    return x[i] * (1.0 - frac) + x[i + 1] * frac;
}

void ApplyReverb(const StereoBuffer& send, StereoBuffer& out, double room, double damp,
                 double early) {
    ReverbSide left(0), right(kStereoSpread);
    // A room of 0 to 1 gives a feedback of 0.7 to 0.98. From 1 upwards the combs would no longer
    // die away.
    const double feedback = room * 0.28 + 0.7;
    const double damping = damp * 0.4;
    // With early reflections on, the tail starts 793 samples (18 ms) later, leaving the first
    // reflections to be heard ahead of it.
    const auto preDelay =
        early > 0.0 ? static_cast<std::size_t>(kPreDelayMs * kSampleRate / 1000.0) : std::size_t{0};
    for (std::size_t i = 0; i < send.Frames(); ++i) {
        double in = 0.0;
        if (i >= preDelay) in = (send.left[i - preDelay] + send.right[i - preDelay]) * 0.015;
        if (early > 0.0) {
            const double el = Tapped(send, i, kEarlyLeft), er = Tapped(send, i, kEarlyRight);
            out.left[i] += 0.25 * early * el;
            out.right[i] += 0.25 * early * er;
            in += 0.004 * early * (el + er);
        }
        const double l = left.Process(in, feedback, damping);
        const double r = right.Process(in, feedback, damping);
        out.left[i] += 3.0 * l;
        out.right[i] += 3.0 * r;
    }
}

void ApplyChorus(const StereoBuffer& send, StereoBuffer& out, const Song& song,
                 double periodSeconds) {
    double rate = song.chorusRate;
    // For a loop, the rate is bent to a whole number of sways per period, at least one, so the
    // sway meets itself at the join. 0.3 Hz over 4 s is 1.2 cycles, rounded to 1, which gives 0.25
    // Hz.
    if (periodSeconds > 0.0) rate = std::max(1.0, std::round(rate * periodSeconds)) / periodSeconds;
    const double base = song.chorusDelayMs * kSampleRate / 1000.0;
    // Depth should not exceed the base delay, or the taps would read ahead of the current sample.
    // A 12 ms delay with a depth of 3 ms sways between 9 and 15 ms.
    const double depth = song.chorusDepthMs * kSampleRate / 1000.0;
    const double step = 2.0 * std::numbers::pi * rate / kSampleRate;
    for (std::size_t i = 0; i < send.Frames(); ++i) {
        const double phase = step * static_cast<double>(i);
        const double at = static_cast<double>(i);
        // Two taps per side, half a cycle apart, so the level stays even while they sway.
        const double l = ReadAt(send.left, at - base - depth * std::sin(phase)) +
                         ReadAt(send.right, at - base - depth * std::sin(phase + std::numbers::pi));
        // Cosine in place of sine puts the right side a quarter cycle away from the left.
        const double r = ReadAt(send.right, at - base - depth * std::cos(phase)) +
                         ReadAt(send.left, at - base - depth * std::cos(phase + std::numbers::pi));
        out.left[i] += 0.5 * l;
        out.right[i] += 0.5 * r;
    }
}

// Each line is fed by the other's darkened output, so echoes cross sides: a sound on the left
// returns on the left after the left delay, then on the right after the right delay as well,
// scaled by the feedback.
void ApplyEcho(const StereoBuffer& send, StereoBuffer& out, const Song& song) {
    const double beat = song.SecondsPerBeat() * kSampleRate;
    Delay left(static_cast<std::size_t>(song.echoLeftBeats * beat));
    Delay right(static_cast<std::size_t>(song.echoRightBeats * beat));
    OnePole darkL, darkR;
    darkL.Set(song.echoDamp);
    darkR.Set(song.echoDamp);
    for (std::size_t i = 0; i < send.Frames(); ++i) {
        // Both lines are read before either is written, so neither side hears the other's new
        // sample early.
        const double l = left.Read(), r = right.Read();
        left.Write(send.left[i] + song.echoFeedback * darkL.Process(r));
        right.Write(send.right[i] + song.echoFeedback * darkR.Process(l));
        out.left[i] += l;
        out.right[i] += r;
    }
}

// Passes changes and lets a constant level fade: a steady input of 1 comes out as 1, 0.9995,
// 0.9990 and on towards 0.
void BlockDc(StereoBuffer& buffer) {
    for (auto* channel : {&buffer.left, &buffer.right}) {
        double x1 = 0.0, y1 = 0.0;
        for (double& x : *channel) {
            const double y = x - x1 + 0.9995 * y1;
            // x refers to the sample in the buffer, so the raw input must be saved before the next
            // line overwrites it.
            x1 = x;
            x = y1 = y;
        }
    }
}
