/*
 * Installs itself as the runtime's log sink and stores each line it receives, so that a test can
 * query them afterwards. The queries differ in how they match text (whole, by one part, or by
 * several fragments) and in whether the level must be equal or may be higher.
 */
#pragma once
// Collects runtime log lines for the lifetime of one test scope.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

namespace testing_support {

class LogCapture {
public:
    struct Line {
        // The text is an owned copy, as the sink receives only a view.
        rt::LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink holds this object's address, which is why the class cannot be copied.
        rt::set_log_sink([this](rt::LogLevel level, std::string_view text) {
            m_Lines.push_back({level, std::string(text)});
        });
    }
    // Sets an empty sink, not the one that was there before, so captures do not nest.
    ~LogCapture() { rt::set_log_sink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }

    // The whole text must be equal; use HasContaining for a part of it.
    int Count(rt::LogLevel level, std::string_view text) const {
        return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(), [&](const Line& l) {
            return l.level == level && l.text == text;
        }));
    }
    bool Has(rt::LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    bool HasContaining(rt::LogLevel level, std::string_view part) const {
        return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const Line& l) {
            return l.level == level && l.text.find(part) != std::string::npos;
        });
    }
    int Count(rt::LogLevel level) const {
        return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(),
                                              [&](const Line& l) { return l.level == level; }));
    }
    // Lines of that level containing every fragment.
    int CountContaining(rt::LogLevel level,
                        std::initializer_list<std::string_view> fragments) const {
        // Fragments may occur in any order and may overlap. An empty list matches every line of
        // the level.
        return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(), [&](const Line& l) {
            return l.level == level &&
                   std::all_of(fragments.begin(), fragments.end(), [&](std::string_view f) {
                       return l.text.find(f) != std::string::npos;
                   });
        }));
    }
    int CountAtLeast(rt::LogLevel level) const {
        // Relies on the LogLevel values being declared in rising order of severity.
        return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(),
                                              [&](const Line& l) { return l.level >= level; }));
    }

private:
    std::vector<Line> m_Lines;
};

}  // namespace testing_support
