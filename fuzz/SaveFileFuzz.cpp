// The save file: data.json decoded into the player's record, as at every boot.

#include <cstdlib>

#include "FuzzSupport.h"
#include "data/Local/GameData.h"

using Vantorel::Data::Local::FromJson;
using Vantorel::Data::Local::GameData;
using Vantorel::Data::Local::ToJson;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::prepare();
    std::string problem;
    auto record = FromJson<GameData>(fuzz_support::text_of(data, size), &problem);
    if (!record) return 0;
    // What the game writes back must read as the same record, or a save and a boot
    // would quietly change the player's progress.
    std::string written = ToJson(*record);
    auto again = FromJson<GameData>(written);
    if (!again || ToJson(*again) != written) std::abort();
    return 0;
}
