#pragma once
// The file side of the preference store: what stands at its path, and moving a damaged file
// aside under a name no earlier move used.
#include <filesystem>
#include <string>

namespace prefs_files {

bool Exists(const std::filesystem::path& p);

// What stands at `file` when it is not a regular file, judged by `st`, else "".
std::string NotARegularFile(const std::filesystem::path& file, std::filesystem::file_status st);

// Moves the file and whatever WAL companions SQLite left to "<file>.corrupt-<stamp>[-n]"; false
// with the reason when the file itself cannot be moved.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& target, std::string& why);

}  // namespace prefs_files
