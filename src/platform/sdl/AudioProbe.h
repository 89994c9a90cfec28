#pragma once
// Decodes a sound file the way the game's mixer would and measures it, so packaged clips can be
// checked for length, level, clipping and clean loop seams without listening.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct AudioProbeResult {
    double durationSeconds = 0.0;
    double peak = 0.0;               // largest |sample|, 0..1
    double rms = 0.0;                // over all samples of all channels, 0..1
    double fullScaleFraction = 0.0;  // share of samples at the 16-bit limits
    double dcOffset = 0.0;           // mean sample value, -1..1
    double seamStep = 0.0;  // largest jump between the last and the first frame, per channel
    double stepP99 = 0.0;   // 99th percentile of sample-to-sample jumps, for scale
    int channels = 0;
};

// nullopt (with an error logged) when the file cannot be opened or decoded.
std::optional<AudioProbeResult> ProbeAudioFile(const std::filesystem::path& path);

// The file decoded to the mixer's own format: interleaved 16-bit samples.
struct DecodedAudio {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int frequency = 0;
};

// nullopt (with an error logged) when the file cannot be opened or decoded.
std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& path);
