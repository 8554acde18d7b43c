/*
 * Parses analytics.jsonl in a test's data folder, one JSON object per line, into Transaction rows
 * in file order. A file that cannot be read gives an empty list, the same result as a file without
 * currency reports.
 */
#pragma once
// Reads back the currency reports a test produced.

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/reflect/Json.h"

namespace testing_support {

struct Transaction {
    std::string type;
    int level = 0;
    std::int64_t amount = 0;
    std::int64_t balance = 0;
    std::string source;
};

inline std::vector<Transaction> ReadTransactions(const std::filesystem::path& dataDir) {
    std::vector<Transaction> out;
    auto text = rt::read_text_file(dataDir / "analytics.jsonl");
    if (!text) return out;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        rt::Json j = rt::parse_json(line);
        // Lines that are not objects or carry another event name are passed over, so an index into
        // the result counts currency reports only.
        if (!j.is_object() || j.value("event", "") != "currency") continue;
        out.push_back({j["type"].get<std::string>(), j["level"].get<int>(),
                       j["amount"].get<std::int64_t>(), j["balance"].get<std::int64_t>(),
                       j["source"].get<std::string>()});
    }
    return out;
}

}  // namespace testing_support
