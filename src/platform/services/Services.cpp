/*
 * Appends analytics events as JSON lines to a size-limited file, logs them as dropped when there
 * is no service, and serves text values from a JSON file. Each event method of the file backend
 * builds one object and hands its text to append, which opens the file on demand and rotates it
 * before a line would pass the limit. The configuration is read once, in the constructor; after
 * that get_string only looks in the map.
 */
#include "platform/services/Services.h"

#include <fstream>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"

namespace rt {

// Leaves the stream closed and free of error flags; append opens the new file straight afterwards.
void JsonLinesAnalytics::rotate() {
    out_.close();
    out_.clear();
    std::filesystem::path older = file_;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(file_, older, ec);
    if (ec) std::filesystem::remove(file_, ec);  // a full file must not keep growing
    bytes_ = 0;
}

void JsonLinesAnalytics::append(const std::string& line) {
    if (file_.empty()) {
        log_warning("[Analytics] no file to write to; dropped " + line);
        return;
    }
    // The extra 1 is the newline. With a limit of 100 and 80 bytes written, a 19-byte line still
    // fits, while a 20-byte line rotates first. An empty file takes a line of any length, since
    // rotating would gain nothing.
    if (out_.is_open() && bytes_ + line.size() + 1 > max_bytes_ && bytes_ > 0) rotate();
    if (!out_.is_open()) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        // A file left by an earlier run is continued, so its size counts towards the limit. When
        // the size can't be read, as for a new file, the count starts at 0.
        const std::uintmax_t size = std::filesystem::file_size(file_, ec);
        bytes_ = ec ? 0 : size;
        if (bytes_ > 0 && bytes_ + line.size() + 1 > max_bytes_) rotate();
        out_.open(file_, std::ios::app | std::ios::binary);
    }
    if (out_.is_open()) {
        out_ << line << '\n';
        out_.flush();
        bytes_ += line.size() + 1;
        // After a failed write the count may be too high, but the next event opens the file again
        // and takes its size from disk.
        if (out_) return;
        out_.close();  // opened again for the next event
        out_.clear();
    }
    // Reached when opening or writing failed. The event is not retried, and only the first such
    // failure is logged, as warned_ is not reset.
    if (!warned_) log_warning("[Analytics] cannot append to " + file_.string());
    warned_ = true;
}

namespace {
Json event(std::string_view kind) {
    Json j = Json::object();
    j["event"] = kind;
    return j;
}
}  // namespace

void JsonLinesAnalytics::level_event(std::string_view kind, int level) {
    Json j = event(kind);
    j["level"] = level;
    append(dump_json(j));
}

void JsonLinesAnalytics::level_started(int level) {
    level_event("level_started", level);
}
void JsonLinesAnalytics::level_completed(int level) {
    level_event("level_completed", level);
}
void JsonLinesAnalytics::level_failed(int level) {
    level_event("level_failed", level);
}

void JsonLinesAnalytics::design_event(std::string_view name, int level) {
    Json j = event("design");
    j["name"] = name;
    j["level"] = level;
    append(dump_json(j));
}

void JsonLinesAnalytics::currency_transaction(std::string_view type, int level, std::int64_t amount,
                                              std::int64_t balance, std::string_view source) {
    Json j = event("currency");
    j["type"] = type;
    j["level"] = level;
    j["amount"] = amount;
    j["balance"] = balance;
    j["source"] = source;
    append(dump_json(j));
}

namespace {
void dropped(std::string_view what) {
    log_warning("[Analytics] no analytics service; dropped " + std::string(what));
}
}  // namespace

void DroppedAnalytics::level_started(int) {
    dropped("level_started");
}
void DroppedAnalytics::level_completed(int) {
    dropped("level_completed");
}
void DroppedAnalytics::level_failed(int) {
    dropped("level_failed");
}
void DroppedAnalytics::design_event(std::string_view name, int) {
    dropped("design " + std::string(name));
}
void DroppedAnalytics::currency_transaction(std::string_view type, int, std::int64_t,
                                            std::int64_t, std::string_view) {
    dropped("currency " + std::string(type));
}

JsonFileRemoteConfig::JsonFileRemoteConfig(std::filesystem::path file) {
    std::error_code ec;
    // A missing file is no error: nothing is logged, loaded_ stays false and every lookup gives
    // its fallback.
    if (!std::filesystem::exists(file, ec)) return;
    std::string problem;
    std::optional<std::string> text;
    // A size that can't be read does not refuse the file; the read is still tried.
    if (auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxBytes)
        problem = "larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB";
    else
        text = read_text_file(file, &problem);
    Json doc = text ? parse_json(*text, &problem) : Json();
    if (!doc.is_object()) {
        // Replaces the message only when the text was read and parsed, so an earlier reason is
        // kept.
        if (text && !doc.is_discarded()) problem = "not a JSON object";
        log_error("[RemoteConfig] " + file.string() + " is " + problem +
                  "; using the built-in values");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else if (value.is_object() || value.is_array())
            values_[key] = dump_json(value);
        else
            log_warning("[RemoteConfig] key '" + key + "' is neither text nor JSON; ignored");
    }
    // Set even when some members were ignored.
    loaded_ = true;
}

std::string JsonFileRemoteConfig::get_string(std::string_view key, std::string_view fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}


}  // namespace rt
