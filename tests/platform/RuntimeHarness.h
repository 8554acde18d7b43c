#pragma once
// Shared pieces of the runtime tests: a call log, a component that records its hooks,
// a log capture and an engine over a content folder the test fills itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace runtime_tests {

using Calls = std::vector<std::string>;
using testing_support::LogCapture;

// Every recorded call of the running test, in order.
inline Calls& calls() {
    static Calls recorded;
    return recorded;
}
inline void note(std::string what) {
    calls().push_back(std::move(what));
}
// Returns what was recorded since the last take.
inline Calls take_calls() {
    return std::exchange(calls(), {});
}
inline long count_of(const Calls& list, const std::string& entry) {
    return std::count(list.begin(), list.end(), entry);
}

// Records each hook as "<object name>.<hook>"; the optional actions run inside the hook.
class Probe : public rt::Component {
public:
    std::function<void()> on_awake_do;
    std::function<void()> on_start_do;
    std::function<void()> on_update_do;
    std::function<void()> on_fixed_do;
    std::function<void()> on_late_do;
    std::function<void()> on_destroy_do;

    void on_created() override {
        record("on_created");
        if (on_awake_do) on_awake_do();
    }
    void on_enabled() override { record("on_enabled"); }
    void on_disabled() override { record("on_disabled"); }
    void on_started() override {
        record("start");
        if (on_start_do) on_start_do();
    }
    void on_physics_step() override {
        record("on_physics_step");
        if (on_fixed_do) on_fixed_do();
    }
    void on_frame() override {
        record("update");
        if (on_update_do) on_update_do();
    }
    void on_after_frame() override {
        record("on_after_frame");
        if (on_late_do) on_late_do();
    }
    void on_destroyed() override {
        record("on_destroyed");
        if (on_destroy_do) on_destroy_do();
    }

private:
    void record(const char* hook) { note(object().name() + "." + hook); }
};

// An engine over a private content folder. Files go in before boot(): the engine lists
// scenes and templates when it starts.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::types().add<Probe>("TestProbe");
        calls().clear();
        content_ = testing_support::fresh_data_dir("content");
    }
    void TearDown() override {
        engine_.reset();
        rt::Time::set_time_scale(1.0f);
        calls().clear();
    }

    void write(const std::string& relative, const std::string& text) {
        testing_support::write_file(content_ / relative, text);
    }
    rt::Engine& boot() {
        engine_.reset();  // one engine at a time
        engine_ = std::make_unique<testing_support::TestEngine>("engine", content_);
        return engine_->engine();
    }
    rt::Engine& engine() { return engine_->engine(); }
    void frames(int count, float dt = testing_support::TestEngine::kFrame) {
        engine_->frames(count, dt);
    }
    const std::filesystem::path& content() const { return content_; }

private:
    std::filesystem::path content_;
    std::unique_ptr<testing_support::TestEngine> engine_;
};

}  // namespace runtime_tests
