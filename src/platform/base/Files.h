#pragma once
// Whole-file reads and crash-safe writes.

#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// Reads a regular file only: anything else (a folder, a pipe, a device) is refused without
// being opened for reading, so a pipe cannot hold the caller up. On failure `problem` (when
// given) says why: "missing", "a directory", "not a regular file (…)" or "unreadable (…)".
std::optional<std::string> read_text_file(const std::filesystem::path& file,
                                          std::string* problem = nullptr);
// Writes beside the target, renames over it and flushes the folder, so a crash or a power
// loss leaves the old file or the new one, never half of one. Creates missing parent
// folders. Logs and returns false on failure.
bool write_text_file_atomic(const std::filesystem::path& file, const std::string& text);
// Renames a file that cannot be used to "<name>.corrupt-<n>" (first free n) and returns
// the new path; nullopt when the rename fails.
std::optional<std::filesystem::path> move_file_aside(const std::filesystem::path& file);
// Writes `bytes` (the file's content as read) to "<name>.corrupt-<n>" (first free n) and
// leaves the file itself; a copy already kept with the same bytes is reused, so reading the
// same file again keeps no second copy. nullopt when no copy could be written.
std::optional<std::filesystem::path> keep_copy_aside(const std::filesystem::path& file,
                                                     const std::string& bytes);
// A new empty folder "<prefix>-XXXXXX" in the system's temporary folder ($TMPDIR, else
// /tmp), only the caller's to use; nullopt (logged) when none could be made.
std::optional<std::filesystem::path> make_fresh_temp_folder(const std::string& prefix);

}  // namespace rt
