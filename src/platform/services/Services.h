#pragma once
// Outside services, each behind a small interface with one real backend.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

// Game analytics. The file backend appends one JSON object per line.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void level_started(int level) = 0;
    virtual void level_completed(int level) = 0;
    virtual void level_failed(int level) = 0;
    virtual void design_event(std::string_view name, int level) = 0;
    virtual void currency_transaction(std::string_view type, int level, std::int64_t amount,
                                      std::int64_t balance, std::string_view source) = 0;
};

// The file stays open; each line is flushed as it is written, so a crash loses no event.
// At `max_bytes` the file becomes "<name>.1" (replacing the one before) and a new one starts,
// so a game left running never fills the device.
class JsonLinesAnalytics final : public Analytics {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024u * 1024;

    explicit JsonLinesAnalytics(std::filesystem::path file,
                                std::uintmax_t max_bytes = kDefaultMaxBytes)
        : file_(std::move(file)), max_bytes_(max_bytes) {}
    void level_started(int level) override;
    void level_completed(int level) override;
    void level_failed(int level) override;
    void design_event(std::string_view name, int level) override;
    void currency_transaction(std::string_view type, int level, std::int64_t amount,
                              std::int64_t balance, std::string_view source) override;
    const std::filesystem::path& file() const { return file_; }

private:
    void append(const std::string& line);
    void level_event(std::string_view kind, int level);
    void rotate();
    std::filesystem::path file_;
    std::uintmax_t max_bytes_;
    std::uintmax_t bytes_ = 0;  // in the open file
    std::ofstream out_;
    bool warned_ = false;
};

// Takes the place of a missing analytics service: each report is logged as dropped.
class DroppedAnalytics final : public Analytics {
public:
    void level_started(int level) override;
    void level_completed(int level) override;
    void level_failed(int level) override;
    void design_event(std::string_view name, int level) override;
    void currency_transaction(std::string_view type, int level, std::int64_t amount,
                              std::int64_t balance, std::string_view source) override;
};

// Remote configuration: a text value by key, or the default the caller offers.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual std::string get_string(std::string_view key, std::string_view fallback) = 0;
};

// Values from a JSON object file: a string member is the text itself; an object or array
// member stands for its JSON text. A missing or unreadable file holds nothing.
class JsonFileRemoteConfig final : public RemoteConfig {
public:
    // A real configuration is a few tens of kilobytes; a bigger file is refused unread.
    static constexpr std::uintmax_t kMaxBytes = 8u * 1024 * 1024;

    explicit JsonFileRemoteConfig(std::filesystem::path file);
    std::string get_string(std::string_view key, std::string_view fallback) override;
    bool loaded() const { return loaded_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    bool loaded_ = false;
};

// Haptic patterns; on a desktop a debug log line and a rumble of a game controller.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void play(HapticPattern pattern) = 0;
};

// Rumbles only in a run with a window (SDL's video started): a headless run stays free of
// device handling.
class DesktopHaptics final : public Haptics {
public:
    ~DesktopHaptics() override;
    void play(HapticPattern pattern) override;

private:
    void* controller_ = nullptr;
    bool controllers_started_ = false;
};

const char* to_string(HapticPattern pattern);

// The debug options panel; it does nothing until it is initialised.
class DebugPanel {
public:
    virtual ~DebugPanel() = default;
    virtual void initialize() { initialized_ = true; }
    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

struct Services {
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<RemoteConfig> remote_config;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<DebugPanel> debug_panel;
};

}  // namespace rt
