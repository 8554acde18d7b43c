/*
 * The static calls work without a component; the one registered in instance only adds the screen
 * output, if it has a label.
 */
#pragma once
// Tagged log lines, "[tag] message", to the runtime log and, when a Logger component
// exists, to its on-screen text.

#include <string>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/ui/TextLabel.h"

namespace Vantorel::Core {

class Logger : public rt::Component {
public:
    rt::Ref<rt::TextLabel> logText;
    // Affects warnings and errors only; info lines are never wrapped in colour tags.
    bool enableTextColor = true;
    rt::Color warningColor{1.0f, 0.8f, 0.2f, 1.0f};
    rt::Color errorColor{1.0f, 0.3f, 0.3f, 1.0f};

    static inline rt::Ref<Logger> instance;

    static void Log(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);

    static std::string Format(std::string_view tag, std::string_view message);

    static void Reflect(rt::Fields<Logger>& f);

    void on_created() override;
    void on_destroyed() override;

private:
    static void Write(rt::LogLevel level, std::string_view tag, std::string_view message);
    void Append(rt::LogLevel level, std::string_view line);

    // Handle needed to remove the runtime log listener; 0 while there is none.
    int m_StreamListener = 0;
    // Static like Write, which sets it before any instance is looked up.
    static inline bool s_Writing = false;
};

}  // namespace Vantorel::Core
