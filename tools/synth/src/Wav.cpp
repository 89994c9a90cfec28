/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, left before right
 * in each stereo frame, and writes it in one call.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Emits the lowest byte first, as WAV requires, whatever the host's byte order: 44100 in two bytes
// becomes 44 AC in hex.
void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::int16_t ToPcm(double x) {
    // Clamping first keeps loud samples from overflowing the 16-bit cast; 1.0 gives 32767 and -1.0
    // gives -32767.
    const double scaled = std::nearbyint(std::clamp(x, -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(scaled);
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const StereoBuffer& buffer, int channels) {
    const std::uint32_t rate = 44100;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(buffer.Frames() * channels * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) out.push_back(c);
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    Put(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(c);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    for (char c : std::string("data")) out.push_back(c);
    Put(out, dataBytes, 4);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        Put(out, static_cast<std::uint16_t>(ToPcm(buffer.left[i])), 2);
        if (channels == 2) Put(out, static_cast<std::uint16_t>(ToPcm(buffer.right[i])), 2);
    }
    std::ofstream file(path, std::ios::binary);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())))
        throw std::runtime_error("cannot write " + path.string());
}
