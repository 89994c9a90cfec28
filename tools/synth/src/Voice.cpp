/*
 * Synthesises one note sample by sample and adds it to a shared mix. RenderNote builds a set of
 * detuned voices, sums their oscillators into a stereo pair, filters it, shapes it with the
 * envelope, then adds the result to the dry buffer and, scaled, to the three effect sends. One
 * seeded generator feeds the start phases, string bursts and noise in a fixed order, so the same
 * seed and inputs repeat the same note; adding or moving a draw changes what follows it.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Dsp.h"

namespace {

// t is a phase in [0, 1) and dt the phase step per sample. The result is nonzero only within one
// step of the wrap, running 0 to 1 before it and -1 to 0 after it. Subtracted from a saw, it
// brings both sides of the jump to 0.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Band-limited step correction so saw and square edges do not alias into a hiss.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Karplus-Strong string: a burst of filtered noise circulating in a delay line one period long,
// losing a little of its highs on every pass, so it rings and darkens like a plucked string.
class PluckedString {
  public:
    // Must run before Process, which takes indices modulo the line's size. It expects a fresh
    // string, since the read and burst positions are not rewound here.
    void Start(double freq, const Instrument& in, Rng& rng) {
        const double period = kSampleRate / freq;
        blend_ = 0.5 + 0.45 * std::clamp(in.pluckTone, 0.0, 1.0);
        // The two-point loss filter adds (1 - blend) samples of delay; the read takes it back.
        delay_ = std::max(2.0, period - (1.0 - blend_));
        line_.assign(static_cast<std::size_t>(delay_) + 4, 0.0);
        // Gain per trip round the loop, set so the level falls by 60 dB in pluckDecay seconds. At
        // 441 Hz and 1 s there are 441 trips, each multiplying by 10^(-3/441), about 0.984.
        loss_ = std::pow(10.0, -3.0 * period / (std::max(in.pluckDecay, 0.05) * kSampleRate));
        OnePole pick;
        pick.Set(1500.0 + 9000.0 * in.pluckTone);
        excite_.resize(static_cast<std::size_t>(period));
        for (double& x : excite_) x = pick.Process(rng.Bipolar());
    }
    double Process() {
        const std::size_t size = line_.size();
        // Adding size keeps the position positive before the cast to an unsigned index. The delay
        // is rarely a whole number, so d0 interpolates between two neighbours, and d1 is the same
        // read one sample older.
        const double back = static_cast<double>(at_) + size - delay_;
        const std::size_t i0 = static_cast<std::size_t>(back) % size;
        const double frac = back - std::floor(back);
        const double d0 = line_[i0] * (1.0 - frac) + line_[(i0 + 1) % size] * frac;
        const double d1 = line_[(i0 + size - 1) % size] * (1.0 - frac) + line_[i0] * frac;
        double y = loss_ * (blend_ * d0 + (1.0 - blend_) * d1);
        if (n_ < excite_.size()) y += excite_[n_++];
        line_[at_] = y;
        at_ = (at_ + 1) % size;
        return y;
    }

  private:
    std::vector<double> line_, excite_;
    std::size_t at_ = 0, n_ = 0;
    double delay_ = 2.0, loss_ = 0.99, blend_ = 0.5;
};

// State of one unison voice. Phases are in cycles, detune is a frequency ratio, and pan runs from
// -1 to 1 for a spread of up to 1.
struct Osc {
    double phase = 0.0, modPhase = 0.0, detune = 1.0, pan = 0.0;
    PluckedString string;
};

// Returns the value at the current phase and only then advances, so a note's first sample uses the
// start phase. The modulator wraps separately because fmRatio need not be whole; deriving it from
// the wrapped carrier phase would make it jump.
double Sample(const Instrument& in, Osc& o, double dt, double fmIndex, Rng& rng) {
    const double p = o.phase;
    double out = 0.0;
    switch (in.wave) {
        case Wave::sine:
            out = std::sin(kTwoPi * p);
            break;
        case Wave::triangle:
            out = 1.0 - 4.0 * std::abs(p - 0.5);
            break;
        case Wave::saw:
            out = 2.0 * p - 1.0 - Blep(p, dt);
            break;
        case Wave::square:
        case Wave::pulse: {
            const double w = in.wave == Wave::square ? 0.5 : in.pulseWidth;
            // The second correction is shifted so its wrap falls on the edge at w. The last term
            // removes the constant offset: at w = 0.25 the raw mean is -0.5, so the levels become
            // 1.5 and -0.5.
            out = (p < w ? 1.0 : -1.0) + Blep(p, dt) - Blep(std::fmod(p + 1.0 - w, 1.0), dt) -
                  (2.0 * w - 1.0);
            break;
        }
        case Wave::noise:
            out = rng.Bipolar();
            break;
        case Wave::fm:
            out = std::sin(kTwoPi * p + fmIndex * std::sin(kTwoPi * o.modPhase));
            break;
        case Wave::pluck:
            // The string's pitch was fixed by Start, so dt, and with it glide and vibrato, has no
            // effect on this wave.
            out = 2.0 * o.string.Process();
            break;
    }
    o.phase += dt;
    o.phase -= std::floor(o.phase);
    o.modPhase += dt * in.fmRatio;
    o.modPhase -= std::floor(o.modPhase);
    return out;
}

// Release starts from the level reached at held, so a note let go during the attack does not jump:
// with attack 0.1 and held 0.05 it falls from 0.5. A zero attack skips the division.
double Envelope(const Instrument& in, double t, double held) {
    auto sounding = [&](double at) {
        if (at < in.attack) return at / in.attack;
        return in.sustain +
               (1.0 - in.sustain) * std::exp(-(at - in.attack) / std::max(in.decay, 1e-4));
    };
    if (t < held) return sounding(t);
    return sounding(held) * std::exp(-(t - held) / std::max(in.release, 1e-4));
}

// Eight release constants leave about 0.0003 of the level. A sound with almost no sustain may stop
// sooner: attack 0.01 and decay 0.1 end it at 0.91 s even if held for 2 s.
double NoteSeconds(const Instrument& in, double held) {
    double end = held + 8.0 * in.release;
    if (in.sustain < 1e-3) end = std::min(end, in.attack + 9.0 * in.decay);
    return end;
}

std::vector<Osc> MakeVoices(const Instrument& in, Rng& rng) {
    std::vector<Osc> voices(std::max(in.unison, 1));
    const int n = static_cast<int>(voices.size());
    for (int v = 0; v < n; ++v) {
        // Spreads voices evenly from -1 to 1, so three get -1, 0 and 1. A lone voice stays centred
        // and avoids dividing by zero.
        const double spot = n == 1 ? 0.0 : 2.0 * v / (n - 1) - 1.0;
        voices[v].detune = std::exp2(spot * in.detuneCents / 1200.0);
        voices[v].pan = spot * in.spread;
        // The first voice starts at zero phase so drums and plucks attack the same way every time.
        if (v > 0) voices[v].phase = rng.Unit();
    }
    return voices;
}

// Keytrack 1 doubles the cutoff per octave and 0 ignores pitch. The envelope factor decays towards
// 1: a 1000 Hz cutoff with 2 octaves starts at 4000 Hz.
double Cutoff(const Instrument& in, double freq, double t) {
    const double track = std::exp2(in.keytrack * std::log2(freq / 261.63));
    const double env =
        std::exp2(in.filterEnvOctaves * std::exp(-t / std::max(in.filterDecay, 1e-4)));
    return in.cutoff * track * env;
}

}  // namespace

void RenderNote(const Instrument& in, const NoteEvent& note, NoteTiming timing, std::uint32_t seed,
                MixBus& bus) {
    Rng rng(seed);
    const double freq = 440.0 * std::exp2((note.midi - 69) / 12.0);
    std::vector<Osc> voices = MakeVoices(in, rng);
    if (in.wave == Wave::pluck)
        for (Osc& o : voices) o.string.Start(freq * o.detune, in, rng);
    // Voices with unrelated phases add in power, so four are scaled by 0.5 rather than 0.25.
    const double unisonGain = 1.0 / std::sqrt(static_cast<double>(voices.size()));
    const double gain = std::pow(10.0, in.gainDb / 20.0) * note.velocity * unisonGain;
    // Equal-power panning, scaled so that centre gives a gain of 1 on both sides and a hard pan
    // gives 1.41 and 0.
    const double panAngle = (std::clamp(in.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const double panL = std::cos(panAngle) * std::numbers::sqrt2,
                 panR = std::sin(panAngle) * std::numbers::sqrt2;
    const std::size_t frames =
        static_cast<std::size_t>(NoteSeconds(in, timing.heldSeconds) * kSampleRate);
    // Tails running past the end of the mix are cut, and a note starting beyond it renders
    // nothing.
    const std::size_t last = std::min(bus.dry.Frames(), timing.startFrame + frames);
    Svf filterL, filterR;

    for (std::size_t f = timing.startFrame, n = 0; f < last; ++f, ++n) {
        const double t = n / kSampleRate;
        double semis = in.pitchSemis * std::exp(-t / std::max(in.pitchTime, 1e-4));
        if (in.vibratoCents > 0.0 && t > in.vibratoDelay) {
            const double fadeIn = std::min(1.0, (t - in.vibratoDelay) / 0.3);
            semis += fadeIn * in.vibratoCents / 100.0 * std::sin(kTwoPi * in.vibratoRate * t);
        }
        const double pitched = freq * std::exp2(semis / 12.0);
        const double fmIndex =
            in.fmDecay > 0.0
                ? in.fmIndex * (in.fmSustain + (1.0 - in.fmSustain) * std::exp(-t / in.fmDecay))
                : in.fmIndex;
        double left = 0.0, right = 0.0;
        for (Osc& o : voices) {
            double s = Sample(in, o, pitched * o.detune / kSampleRate, fmIndex, rng);
            if (in.noiseMix > 0.0) s = (1.0 - in.noiseMix) * s + in.noiseMix * rng.Bipolar();
            const double a = (o.pan + 1.0) * std::numbers::pi / 4.0;
            left += s * std::cos(a) * std::numbers::sqrt2;
            right += s * std::sin(a) * std::numbers::sqrt2;
        }
        if (in.filter != FilterMode::none) {
            // Coefficients are refreshed every 16 samples to save work. Counting from the note's
            // own start means the first sample always sets them before the filters run.
            if (n % 16 == 0) {
                const double cutoff = Cutoff(in, freq, t);
                filterL.Set(cutoff, in.resonance);
                filterR.Set(cutoff, in.resonance);
            }
            left = filterL.Process(left, in.filter);
            right = filterR.Process(right, in.filter);
        }
        // Sends are taken after envelope and pan, so they follow the note's level and position.
        const double amp = gain * Envelope(in, t, timing.heldSeconds);
        left *= amp * panL;
        right *= amp * panR;
        bus.dry.left[f] += left;
        bus.dry.right[f] += right;
        bus.reverb.left[f] += left * in.reverbSend;
        bus.reverb.right[f] += right * in.reverbSend;
        bus.echo.left[f] += left * in.echoSend;
        bus.echo.right[f] += right * in.echoSend;
        bus.chorus.left[f] += left * in.chorusSend;
        bus.chorus.right[f] += right * in.chorusSend;
    }
}
