/*
 * Gives each test an engine with a fixed seed and its own data folder, and advances it in equal
 * steps.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <cmath>

namespace testing_support {

std::filesystem::path fresh_data_dir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = name;
    // Suite and test name keep tests from sharing a folder; outside a running test only the given
    // name is used.
    if (info) leaf = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
    for (char& c : leaf)
        if (c == '/') c = '_';
    std::filesystem::path dir = std::filesystem::path(VANTOREL_TEST_DATA_DIR) / leaf;
    std::error_code ec;
    // Clears what an earlier run left. A second call with the same name in one test also wipes the
    // first call's files.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

TestEngine::TestEngine(const std::string& name, std::filesystem::path assets,
                       std::filesystem::path data_dir)
    : data_dir_(data_dir.empty() ? fresh_data_dir(name) : std::move(data_dir)) {
    // A folder passed by the caller is used as it is, without being emptied.
    rt::EngineConfig config;
    config.assets_root = std::move(assets);
    config.data_dir = data_dir_;
    config.seed = 12345;
    engine_ = std::make_unique<rt::Engine>(config);
}

TestEngine::~TestEngine() {
    engine_.reset();
}

void TestEngine::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_->step(dt);
}

void TestEngine::seconds(float s, float dt) {
    // Rounds up to whole frames: 0.11 s at 1/60 s is 6.6 frames, so 7 run.
    frames(static_cast<int>(std::ceil(s / dt)), dt);
}

}  // namespace testing_support
