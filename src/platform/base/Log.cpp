/*
 * Sends each message to one output, the custom sink or standard error, and then to the listeners,
 * all kept in a single shared state. The threshold is tested only on the standard error path.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <map>

namespace rt {

namespace {

struct LogState {
    LogSink sink;
    LogLevel threshold = LogLevel::Info;
    std::map<int, LogListener> listeners;
    int next_id = 1;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void log(LogLevel level, std::string_view message) {
    LogState& s = state();
    if (s.sink) {
        s.sink(level, message);
    } else if (level >= s.threshold) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", to_string(level), static_cast<int>(message.size()),
                     message.data());
    }
    // Copy: a listener may remove itself.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners) listener(level, message);
}

void set_log_sink(LogSink sink) {
    state().sink = std::move(sink);
}
void set_log_threshold(LogLevel level) {
    state().threshold = level;
}

int add_log_listener(LogListener listener) {
    LogState& s = state();
    // Ids count up and are not reused on removal; the map's key order therefore calls listeners in
    // the order they were added.
    int id = s.next_id++;
    s.listeners[id] = std::move(listener);
    return id;
}

void remove_log_listener(int id) {
    state().listeners.erase(id);
}

}  // namespace rt
