#pragma once
// A running engine for one test: fixed time step, fixed seed, a private data folder.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Runtime.h"

namespace testing_support {

// A fresh folder under the build tree for one test's files.
std::filesystem::path fresh_data_dir(const std::string& name);

class TestEngine {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestEngine(const std::string& name = "test",
                        std::filesystem::path assets = VANTOREL_ASSETS_DIR,
                        std::filesystem::path data_dir = {});
    ~TestEngine();

    rt::Engine& engine() { return *engine_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    void frames(int count, float dt = kFrame);
    void seconds(float s, float dt = kFrame);

private:
    std::filesystem::path data_dir_;
    std::unique_ptr<rt::Engine> engine_;
};

}  // namespace testing_support
