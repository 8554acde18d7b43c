#pragma once
// The runtime's log: four levels (debug lines are kept off standard error by default), one
// replaceable sink (standard error by default) and any number of listeners for the on-screen
// log.

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// Debug lines are below the standard-error sink's default threshold.
enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;
using LogListener = std::function<void(LogLevel, std::string_view)>;

void log(LogLevel level, std::string_view message);
inline void log_debug(std::string_view message) {
    log(LogLevel::Debug, message);
}
inline void log_info(std::string_view message) {
    log(LogLevel::Info, message);
}
inline void log_warning(std::string_view message) {
    log(LogLevel::Warning, message);
}
inline void log_error(std::string_view message) {
    log(LogLevel::Error, message);
}

// Replaces the sink; an empty function restores the standard-error sink.
void set_log_sink(LogSink sink);
// Minimum level the standard-error sink prints, Info by default (a replaced sink and the
// listeners still see everything).
void set_log_threshold(LogLevel level);

int add_log_listener(LogListener listener);
void remove_log_listener(int id);

const char* to_string(LogLevel level);

}  // namespace rt
