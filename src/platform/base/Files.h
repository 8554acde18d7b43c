#pragma once
// Whole-file reads and crash-safe writes.

#include <filesystem>
#include <optional>
#include <string>

namespace rt {

std::optional<std::string> read_text_file(const std::filesystem::path& file);
// Writes beside the target and renames over it, so a crash leaves the old file or the
// new one, never half of one. Creates missing parent folders. Logs and returns false on failure.
bool write_text_file_atomic(const std::filesystem::path& file, const std::string& text);
// Renames a file that cannot be used to "<name>.corrupt-<n>" (first free n) and returns
// the new path; nullopt when the rename fails.
std::optional<std::filesystem::path> move_file_aside(const std::filesystem::path& file);

}  // namespace rt
