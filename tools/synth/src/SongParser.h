#pragma once
// Reads the text notation of tools/synth/songs into a Song. Errors throw std::runtime_error
// naming the line, so a typo in a song never renders silently wrong.
#include <filesystem>
#include <string>

#include "Song.h"

Song ParseSong(const std::string& text);
Song LoadSong(const std::filesystem::path& path);
