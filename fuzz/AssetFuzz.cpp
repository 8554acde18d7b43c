// Data asset files, read by a fresh asset database from a folder holding just this file.

#include <fstream>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::prepare();
    static const std::filesystem::path folder = fuzz_support::scratch_dir() / "Resources";
    static const std::filesystem::path file = folder / "Fuzz.asset.json";
    static bool made = std::filesystem::create_directories(folder);
    (void)made;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rt::AssetDatabase database(folder);
    database.load_all("");
    return 0;
}
