#pragma once
// What the fuzz targets share: a silent log, the game's classes named for content, and one
// headless engine over the shipped assets with a private data folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Runtime.h"

namespace fuzz_support {

// Drops every log line (a fuzzer reads millions of broken files) and names the game types.
void prepare();

// Made on first use, for the life of the process.
rt::Engine& engine();

// A folder of this process's own, removed at exit.
const std::filesystem::path& scratch_dir();

inline std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz_support
