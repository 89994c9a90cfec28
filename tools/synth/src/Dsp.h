#pragma once
// Small building blocks: a seeded noise source, a state-variable filter, a one-pole lowpass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Song.h"

constexpr double kSampleRate = 44100.0;

// xorshift32: the same seed gives the same noise on every machine.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Bipolar() { return Next() / 2147483647.5 - 1.0; }
    double Unit() { return Next() / 4294967296.0; }

  private:
    std::uint32_t state_;
};

// Trapezoidal state-variable filter: stays stable while the cutoff moves every few samples.
class Svf {
  public:
    void Set(double cutoff, double q) {
        const double fc = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
        const double g = std::tan(std::numbers::pi * fc / kSampleRate);
        k_ = 1.0 / std::max(q, 0.1);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double Process(double x, FilterMode mode) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode) {
            case FilterMode::lowpass:
                return v2;
            case FilterMode::bandpass:
                return v1;
            case FilterMode::highpass:
                return x - k_ * v1 - v2;
            case FilterMode::none:
                break;
        }
        return x;
    }

  private:
    double k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class OnePole {
  public:
    void Set(double cutoff) { a_ = std::exp(-2.0 * std::numbers::pi * cutoff / kSampleRate); }
    double Process(double x) { return y_ = x + a_ * (y_ - x); }

  private:
    double a_ = 0.0, y_ = 0.0;
};
