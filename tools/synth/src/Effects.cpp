#include "Effects.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "Dsp.h"

namespace {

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
constexpr std::size_t kStereoSpread = 23;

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

void ApplyReverb(const StereoBuffer& send, StereoBuffer& out, double room, double damp) {
    ReverbSide left(0), right(kStereoSpread);
    const double feedback = room * 0.28 + 0.7;
    const double damping = damp * 0.4;
    for (std::size_t i = 0; i < send.Frames(); ++i) {
        const double in = (send.left[i] + send.right[i]) * 0.015;
        const double l = left.Process(in, feedback, damping);
        const double r = right.Process(in, feedback, damping);
        out.left[i] += 3.0 * l;
        out.right[i] += 3.0 * r;
    }
}

void ApplyEcho(const StereoBuffer& send, StereoBuffer& out, const Song& song) {
    const double beat = song.SecondsPerBeat() * kSampleRate;
    Delay left(static_cast<std::size_t>(song.echoLeftBeats * beat));
    Delay right(static_cast<std::size_t>(song.echoRightBeats * beat));
    OnePole darkL, darkR;
    darkL.Set(song.echoDamp);
    darkR.Set(song.echoDamp);
    for (std::size_t i = 0; i < send.Frames(); ++i) {
        const double l = left.Read(), r = right.Read();
        left.Write(send.left[i] + song.echoFeedback * darkL.Process(r));
        right.Write(send.right[i] + song.echoFeedback * darkR.Process(l));
        out.left[i] += l;
        out.right[i] += r;
    }
}

void BlockDc(StereoBuffer& buffer) {
    for (auto* channel : {&buffer.left, &buffer.right}) {
        double x1 = 0.0, y1 = 0.0;
        for (double& x : *channel) {
            const double y = x - x1 + 0.9995 * y1;
            x1 = x;
            x = y1 = y;
        }
    }
}
