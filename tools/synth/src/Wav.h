#pragma once
#include <filesystem>

#include "Buffer.h"

// Writes 16-bit PCM at 44.1 kHz; one channel takes the left side.
void WriteWav(const std::filesystem::path& path, const StereoBuffer& buffer, int channels);
