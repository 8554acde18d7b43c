#include <filesystem>
#include <string>
#include <vector>

#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilesTest, AtomicWriteCreatesOrReplacesAndLeavesNoTempFile) {
    fs::path dir = testing_support::fresh_data_dir("files");
    fs::path file = dir / "deep" / "save.json";
    ASSERT_TRUE(rt::write_text_file_atomic(file, "first"));
    EXPECT_EQ(rt::read_text_file(file), "first");
    ASSERT_TRUE(rt::write_text_file_atomic(file, "second, longer than the first"));
    EXPECT_EQ(rt::read_text_file(file), "second, longer than the first");
    ASSERT_TRUE(rt::write_text_file_atomic(file, ""));
    EXPECT_EQ(rt::read_text_file(file), "");
    EXPECT_EQ(listing(dir / "deep"), std::vector<std::string>{"save.json"});
}

TEST(FilesTest, AtomicWriteThatCannotHappenLogsAndKeepsTheOldFile) {
    fs::path dir = testing_support::fresh_data_dir("files");
    testing_support::write_file(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    EXPECT_FALSE(rt::write_text_file_atomic(dir / "blocker" / "save.json", "x"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);

    fs::create_directories(dir / "taken.json");  // a folder in the way of the rename
    log.Clear();
    EXPECT_FALSE(rt::write_text_file_atomic(dir / "taken.json", "x"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
    EXPECT_TRUE(fs::is_directory(dir / "taken.json"));
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"blocker", "taken.json"}));
}

TEST(FilesTest, MoveFileAsideKeepsEachBadCopy) {
    fs::path dir = testing_support::fresh_data_dir("files");
    fs::path file = dir / "save.json";
    testing_support::write_file(file, "bad one");
    auto first = rt::move_file_aside(file);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->filename(), "save.json.corrupt-1");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(rt::read_text_file(*first), "bad one");

    testing_support::write_file(file, "bad two");
    auto second = rt::move_file_aside(file);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->filename(), "save.json.corrupt-2");
    EXPECT_EQ(rt::read_text_file(*first), "bad one");
    EXPECT_EQ(rt::read_text_file(*second), "bad two");

    EXPECT_FALSE(rt::move_file_aside(dir / "missing.json").has_value());
}

}  // namespace
}  // namespace runtime_tests
