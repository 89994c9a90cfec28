#include "Master.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <vector>

#include "Dsp.h"
#include "Render.h"

namespace {

// Peaks stay 2 dB under full scale so the encoder's ripple keeps clear of the last decibel.
constexpr double kCeiling = 0.794;
constexpr double kLookaheadSeconds = 0.003;
constexpr double kLimiterRelease = 0.08;
constexpr double kCompAttack = 0.006, kCompRelease = 0.18;

double Coefficient(double seconds) { return std::exp(-1.0 / (seconds * kSampleRate)); }

void Scale(StereoBuffer& b, double gain) {
    for (auto* channel : {&b.left, &b.right})
        for (double& x : *channel) x *= gain;
}

void ScaleToRms(StereoBuffer& b, double target) {
    Scale(b, target / std::max(Measure(b).rms, 1e-9));
}

// Feed-forward compressor on the louder side's power. The detector runs round the loop once
// before it acts, so its state at the first sample is the one the last sample left.
void Compress(StereoBuffer& b, double thresholdAmp, double ratio) {
    const std::size_t n = b.Frames();
    const double attack = Coefficient(kCompAttack), release = Coefficient(kCompRelease);
    const double threshold = thresholdAmp * thresholdAmp;
    double power = threshold;
    std::vector<double> gain(n);
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < n; ++i) {
            const double x = std::max(b.left[i] * b.left[i], b.right[i] * b.right[i]);
            const double c = x > power ? attack : release;
            power = x + c * (power - x);
            gain[i] =
                power > threshold ? std::pow(power / threshold, 0.5 * (1.0 / ratio - 1.0)) : 1.0;
        }
    for (std::size_t i = 0; i < n; ++i) {
        b.left[i] *= gain[i];
        b.right[i] *= gain[i];
    }
}

// Sliding minimum over a circular window of half-width `reach`.
std::vector<double> WindowMin(const std::vector<double>& need, std::size_t reach) {
    const std::size_t n = need.size();
    std::vector<double> out(n);
    std::deque<std::size_t> q;  // indices into the unrolled sequence, values increasing
    auto value = [&](std::size_t k) { return need[k % n]; };
    const std::size_t width = 2 * reach + 1;
    for (std::size_t k = 0; k < n + width - 1; ++k) {
        while (!q.empty() && value(q.back()) >= value(k)) q.pop_back();
        q.push_back(k);
        if (q.front() + width <= k) q.pop_front();
        if (k + 1 >= width) out[(k + 1 - width + reach) % n] = value(q.front());
    }
    return out;
}

// Look-ahead limiter: the gain each sample needs is spread over the window before it and eased
// back afterwards, so it never exceeds the ceiling and never snaps.
void Limit(StereoBuffer& b) {
    const std::size_t n = b.Frames();
    const auto reach = static_cast<std::size_t>(kLookaheadSeconds * kSampleRate);
    if (n <= 2 * reach + 2) return;
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double peak = std::max(std::abs(b.left[i]), std::abs(b.right[i]));
        need[i] = peak > kCeiling ? kCeiling / peak : 1.0;
    }
    const std::vector<double> floor = WindowMin(need, reach);
    // A box average over the window behind each sample: every sample in it saw the peak ahead.
    std::vector<double> smooth(n);
    double sum = 0.0;
    for (std::size_t k = 0; k < n + reach + 1; ++k) {
        sum += floor[k % n];
        if (k >= reach + 1) sum -= floor[(k - reach - 1) % n];
        if (k >= reach) smooth[k % n] = sum / static_cast<double>(reach + 1);
    }
    const double release = Coefficient(kLimiterRelease);
    double g = 1.0;
    std::vector<double> gain(n);
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < n; ++i) {
            g = smooth[i] < g ? smooth[i] : smooth[i] + release * (g - smooth[i]);
            gain[i] = g;
        }
    for (std::size_t i = 0; i < n; ++i) {
        b.left[i] *= gain[i];
        b.right[i] *= gain[i];
    }
}

}  // namespace

void Master(const Song& song, StereoBuffer& loop) {
    const double target = std::pow(10.0, song.levelDb / 20.0);
    ScaleToRms(loop, target);
    if (song.compressRatio > 1.0) {
        Compress(loop, target * std::pow(10.0, song.compressThresholdDb / 20.0),
                 song.compressRatio);
        ScaleToRms(loop, target);
    }
    // The limiter takes a little off the loudest parts; a few rounds settle on the target.
    for (int pass = 0; pass < 3; ++pass) {
        Limit(loop);
        if (pass < 2) ScaleToRms(loop, target);
    }
}
