// The remote values: one text offered as each of the three remote keys (parameters,
// upgrade tables, level order), read as at boot.

#include "FuzzSupport.h"
#include "data/Remote/RemoteVariables.h"

using Vantorel::Data::Remote::RemoteVariables;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::prepare();
    std::string text = fuzz_support::text_of(data, size);
    RemoteVariables remote;
    for (const char* key : {RemoteVariables::ParametersKey, RemoteVariables::IncrementalKey,
                            RemoteVariables::LevelOrderKey})
        remote.m_OutPuts.push_back({key, text});
    remote.JsonToData();
    // Written back out, as the debug panel does.
    remote.DataToJson();
    return 0;
}
