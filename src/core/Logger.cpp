/*
 * Sends each tagged line to the runtime log and then, if an instance is registered, to that
 * instance's text label. The registered instance also listens to the runtime log, which brings in
 * errors that did not come through Write.
 */
#include "core/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Vantorel::Core {

namespace {

constexpr size_t kMaxLines = 200;

std::string HexRgba(rt::Color c) {
    // Clamping comes before scaling, so each channel fits two hex digits: 0.8 becomes 204, written
    // CC.
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return buffer;
}

}  // namespace

void Logger::Reflect(rt::Fields<Logger>& f) {
    f.field("logText", &Logger::logText);
    f.field("enableTextColor", &Logger::enableTextColor);
    f.field("warningColor", &Logger::warningColor);
    f.field("errorColor", &Logger::errorColor);
}

std::string Logger::Format(std::string_view tag, std::string_view message) {
    std::string text = "[";
    text += tag;
    text += "] ";
    text += message;
    return text;
}

void Logger::Log(std::string_view tag, std::string_view message) {
    Write(rt::LogLevel::Info, tag, message);
}
void Logger::LogWarning(std::string_view tag, std::string_view message) {
    Write(rt::LogLevel::Warning, tag, message);
}
void Logger::LogError(std::string_view tag, std::string_view message) {
    Write(rt::LogLevel::Error, tag, message);
}

void Logger::Write(rt::LogLevel level, std::string_view tag, std::string_view message) {
    std::string text = Format(tag, message);
    // Marks the line as Write's own while the runtime log passes it on. The listener then skips
    // it, and an error is not shown twice.
    s_Writing = true;
    rt::log(level, text);
    s_Writing = false;
    if (Logger* logger = instance.get()) logger->Append(level, text);
}

void Logger::Append(rt::LogLevel level, std::string_view line) {
    rt::TextLabel* label = logText.get();
    if (!label) return;
    std::string entry(line);
    if (enableTextColor && level != rt::LogLevel::Info) {
        rt::Color c = level == rt::LogLevel::Warning ? warningColor : errorColor;
        entry = "<color=#" + HexRgba(c) + ">" + entry + "</color>";
    }
    // The break goes before a new entry, not after it, so the line count below is the number of
    // breaks plus one.
    if (!label->text.empty()) label->text += "\n";
    label->text += entry;
    // The screen shows the latest lines; a long session must not grow the text forever.
    size_t lines = static_cast<size_t>(std::count(label->text.begin(), label->text.end(), '\n')) + 1;
    // Each pass erases through the first break, which drops the oldest line; 201 lines take one
    // pass.
    for (; lines > kMaxLines; --lines) label->text.erase(0, label->text.find('\n') + 1);
}

void Logger::on_created() {
    // A second logger stops here: the first stays registered and shows this warning, and no second
    // listener is added.
    if (instance.get() && instance.get() != this) {
        LogWarning("Logger", "There is more than one Logger in the scene.");
        return;
    }
    instance.reset(this);
    // Errors the runtime reports itself (a routine that threw, a broken file) show too.
    m_StreamListener = rt::add_log_listener([this](rt::LogLevel level, std::string_view line) {
        if (s_Writing || level != rt::LogLevel::Error) return;
        Append(rt::LogLevel::Error, line);
    });
}

void Logger::on_destroyed() {
    // Zero means no listener was added. The listener holds a pointer to this component, so it must
    // not outlive it.
    if (m_StreamListener) {
        rt::remove_log_listener(m_StreamListener);
        m_StreamListener = 0;
    }
}

}  // namespace Vantorel::Core
