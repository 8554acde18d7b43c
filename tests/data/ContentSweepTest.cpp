// Every shipped data asset, template and scene is read without a single warning: a misspelt
// member, a class nobody registered, a reference to nothing, a value that does not fit.

#include <gtest/gtest.h>

#include <string>

#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace data_tests {
namespace {

std::string Said(const testing_support::LogCapture& _log) {
    std::string text;
    for (const auto& line : _log.Lines())
        if (line.level != rt::LogLevel::Info) text += "\n  " + line.text;
    return text;
}

class ContentSweepTest : public testing_support::GameFixture {};

TEST_F(ContentSweepTest, EveryShippedFileReadsWithoutAWord) {
    {
        testing_support::LogCapture log;
        EXPECT_FALSE(Engine().assets().load_all("").empty());
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0) << "data assets:" << Said(log);
    }
    const std::vector<std::string> templates = Engine().templates().catalogue();
    EXPECT_FALSE(templates.empty());
    for (const std::string& name : templates) {
        testing_support::LogCapture log;
        EXPECT_NE(Engine().templates().get(name), nullptr) << name;
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0) << name << ":" << Said(log);
    }
    // The boot scene first: the others are written to load beside its managers.
    {
        testing_support::LogCapture log;
        BootGame();
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0) << "boot scene:" << Said(log);
    }
    const std::vector<std::string> scenes = Engine().scenes().catalogue();
    EXPECT_GT(scenes.size(), 1u);
    for (const std::string& name : scenes) {
        if (Engine().scenes().is_loaded(name)) continue;
        testing_support::LogCapture log;
        EXPECT_NE(Engine().scenes().load(name), nullptr) << name;
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0) << name << ":" << Said(log);
        Engine().scenes().unload_async(name);
        StepUntil([&] { return !Engine().scenes().is_loaded(name); }, 60);
    }
}

}  // namespace
}  // namespace data_tests
