/*
 * Turns a sound file into 16-bit samples through a temporary mixer session, then reduces them to a
 * few figures. Decoding copies the samples out of the mixer's chunk, so measuring runs after both
 * the chunk and the session are gone. Samples stay interleaved throughout, which is why neighbours
 * in one channel lie a whole channel count apart. Failures are logged during decoding and reach
 * the caller as an empty optional.
 */
#include "platform/sdl/AudioProbe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/SdlFiles.h"

namespace {

// Holds the audio subsystem and an open mixer. Both are reference-counted by SDL, so probing
// while the game's own mixer is open shares it instead of closing it.
class MixerSession {
  public:
    MixerSession() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        sdlUp_ = true;
        // On failure sdlUp_ stays set, so the destructor still gives back the subsystem but leaves
        // the mixer alone.
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            error_ = Mix_GetError();
            return;
        }
        mixerUp_ = true;
        // The device may settle on other values than those requested, so durations and frame steps
        // must use what is read back here.
        Mix_QuerySpec(&frequency_, &format_, &channels_);
    }
    ~MixerSession() {
        if (mixerUp_) Mix_CloseAudio();
        if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    bool ok() const { return mixerUp_ && format_ == AUDIO_S16SYS && channels_ > 0; }
    const std::string& error() const { return error_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

  private:
    bool sdlUp_ = false, mixerUp_ = false;
    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    // Reported when both opens succeed but ok() refuses the format; a failed open overwrites it.
    std::string error_ = "mixer output is not 16-bit";
};

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// Jumps between neighbouring samples of one channel, counted per size to find a percentile.
double StepPercentile(std::span<const std::int16_t> samples, int channels, double share) {
    // Two 16-bit samples differ by at most 65535, so each possible jump has its own slot.
    std::vector<std::uint32_t> counts(65536, 0);
    std::uint64_t total = 0;
    for (std::size_t i = channels; i < samples.size(); ++i, ++total)
        ++counts[std::abs(samples[i] - samples[i - channels])];
    // With 1000 jumps and a share of 0.99 this is 990, so the loop below stops at the size of the
    // 991st smallest jump.
    const auto wanted = static_cast<std::uint64_t>(share * total);
    std::uint64_t seen = 0;
    for (std::size_t size = 0; size < counts.size(); ++size)
        if ((seen += counts[size]) > wanted) return size / 32768.0;
    return 0.0;
}

AudioProbeResult Measure(std::span<const std::int16_t> samples, int channels, int frequency) {
    AudioProbeResult r;
    r.channels = channels;
    // 88200 stereo samples at 44100 Hz are 44100 frames, or one second.
    r.durationSeconds = static_cast<double>(samples.size()) / channels / frequency;
    double sum = 0.0, squares = 0.0;
    std::size_t fullScale = 0;
    for (std::int16_t s : samples) {
        const double x = s / 32768.0;
        r.peak = std::max(r.peak, std::abs(x));
        sum += x;
        squares += x * x;
        if (s >= 32767 || s <= -32768) ++fullScale;
    }
    const double n = static_cast<double>(samples.size());
    r.rms = std::sqrt(squares / n);
    r.dcOffset = sum / n;
    r.fullScaleFraction = fullScale / n;
    // Start of the last frame; the caller must pass at least one whole frame or this wraps around.
    const std::size_t last = samples.size() - channels;
    for (int c = 0; c < channels; ++c)
        r.seamStep = std::max(r.seamStep, std::abs(samples[last + c] - samples[c]) / 32768.0);
    r.stepP99 = StepPercentile(samples, channels, 0.99);
    return r;
}

}  // namespace

std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& path) {
    MixerSession mixer;
    if (!mixer.ok()) {
        Debug::LogError("ProbeAudioFile: cannot open the mixer: " + mixer.error());
        return std::nullopt;
    }
    // The 1 makes the mixer close the released file. Declared after the session, the chunk is
    // freed before the mixer closes.
    const ChunkPtr chunk(Mix_LoadWAV_RW(sdl::OpenFile(path).release(), 1));
    if (!chunk) {
        Debug::LogError("ProbeAudioFile: cannot decode " + path.string() + ": " + Mix_GetError());
        return std::nullopt;
    }
    const std::size_t count = chunk->alen / sizeof(std::int16_t);
    // Two whole frames are the least that gives each channel a jump to measure, and they keep the
    // divisions in Measure from meeting zero.
    if (count < static_cast<std::size_t>(mixer.channels()) * 2) {
        Debug::LogError("ProbeAudioFile: no samples in " + path.string());
        return std::nullopt;
    }
    // The chunk holds the mixer's own format (checked above); copy it to keep alignment honest.
    DecodedAudio audio;
    audio.samples.resize(count);
    std::memcpy(audio.samples.data(), chunk->abuf, count * sizeof(std::int16_t));
    audio.channels = mixer.channels();
    audio.frequency = mixer.frequency();
    return audio;
}

std::optional<AudioProbeResult> ProbeAudioFile(const std::filesystem::path& path) {
    const auto audio = DecodeAudioFile(path);
    if (!audio) return std::nullopt;
    return Measure(audio->samples, audio->channels, audio->frequency);
}
