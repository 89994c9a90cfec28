/*
 * Measures how closely one stretch of a signal matches another. Interleaved samples are averaged
 * down to a short mono signal, and each window taken from it is correlated with the whole signal
 * through the FFT, which yields the score for every offset at once. Dividing by the energy of both
 * stretches makes the score independent of loudness.
 */
#include "RepeatFinder.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>

namespace {

using Complex = std::complex<double>;

// Works in place and needs a power-of-two length. Only the inverse divides by n, so a forward and
// an inverse pass give back the input.
void Fft(std::vector<Complex>& a, bool inverse) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting in reversed bits: for n = 8, i = 1
    // gives j = 4. Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2.0 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    if (inverse)
        for (Complex& x : a) x /= static_cast<double>(n);
}

}  // namespace

// Leftover frames that do not fill a group are dropped: 25 frames at factor 12 give 2 values. Both
// channels and factor must be above zero.
std::vector<float> MonoDecimated(std::span<const std::int16_t> samples, int channels, int factor) {
    const std::size_t frames = samples.size() / channels;
    std::vector<float> out(frames / factor);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0.0;
        for (std::size_t f = i * factor; f < (i + 1) * factor; ++f)
            for (int c = 0; c < channels; ++c) sum += samples[f * channels + c];
        out[i] = static_cast<float>(sum / (32768.0 * factor * channels));
    }
    return out;
}

RepeatFound FindRepeat(std::span<const float> mono, double rate, double windowSeconds,
                       double stepSeconds) {
    RepeatFound best;
    const std::size_t n = mono.size();
    const auto width = static_cast<std::size_t>(windowSeconds * rate);
    // At least one sample, or a tiny stepSeconds would keep the window loop from advancing.
    const auto step = std::max<std::size_t>(1, static_cast<std::size_t>(stepSeconds * rate));
    // Two windows that do not overlap cannot fit, so the default result with similarity 0 is
    // returned.
    if (width == 0 || n < 2 * width) return best;
    std::size_t size = 1;
    while (size < n + width) size <<= 1;

    std::vector<Complex> signal(size);
    std::vector<double> energy(n + 1, 0.0);  // running sum of squares
    for (std::size_t i = 0; i < n; ++i) {
        signal[i] = mono[i];
        energy[i + 1] = energy[i] + static_cast<double>(mono[i]) * mono[i];
    }
    Fft(signal, false);

    std::vector<Complex> window(size);
    for (std::size_t start = 0; start + width <= n; start += step) {
        const double own = energy[start + width] - energy[start];
        // Quiet stretches (a pause, a fade) are alike without being a copy.
        if (own < 1e-5 * static_cast<double>(width)) continue;
        std::fill(window.begin(), window.end(), Complex{});
        for (std::size_t j = 0; j < width; ++j) window[j] = mono[start + j];
        Fft(window, false);
        // Multiplying by the conjugate gives correlation rather than convolution: after the
        // inverse, entry `at` holds the sum of mono[at + j] * mono[start + j].
        for (std::size_t k = 0; k < size; ++k) window[k] = signal[k] * std::conj(window[k]);
        Fft(window, true);
        for (std::size_t at = 0; at + width <= n; ++at) {
            if (at + width > start && at < start + width) continue;  // overlaps itself
            const double other = energy[at + width] - energy[at];
            if (other <= 0.0) continue;
            const double similarity = window[at].real() / std::sqrt(own * other);
            // Strictly greater, so the first of equal matches is kept and inverted copies, which
            // score below zero, are never reported.
            if (similarity > best.similarity)
                best = {similarity, static_cast<double>(start) / rate,
                        static_cast<double>(at) / rate};
        }
    }
    return best;
}
