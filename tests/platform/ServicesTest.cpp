/*
 * Checks remote configuration, analytics and the way an engine connects both to its data folder.
 * The tests write real files into fresh folders, run a service on them, and then judge it by the
 * values it returns, the lines it wrote and the number of log entries. A LogCapture is created
 * before the step it watches, because some messages already come from a constructor.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "RuntimeHarness.h"
#include "platform/reflect/Json.h"

namespace runtime_tests {
namespace {

namespace fs = std::filesystem;

// A missing file reads as empty text and so gives no lines. The newline that ends the last report
// does not add an extra entry.
std::vector<rt::Json> json_lines(const fs::path& file) {
    std::vector<rt::Json> out;
    std::istringstream in(rt::read_text_file(file).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(rt::parse_json(line));
    return out;
}

TEST(RemoteConfigTest, TextObjectsAndArraysComeBackAsText) {
    fs::path dir = testing_support::fresh_data_dir("remote");
    testing_support::write_file(dir / "remote.json", R"({
        "greeting": "hi there",
        "table": {"b": [1, 2], "a": 0.5},
        "list": [1, "two"],
        "count": 5,
        "on": true
    })");
    LogCapture log;
    rt::JsonFileRemoteConfig config(dir / "remote.json");
    EXPECT_TRUE(config.loaded());
    EXPECT_EQ(config.get_string("greeting", "x"), "hi there");
    // Nested values come back as compact JSON: spaces are dropped, but "b" stays ahead of "a" as
    // in the file.
    EXPECT_EQ(config.get_string("table", "x"), R"({"b":[1,2],"a":0.5})");
    EXPECT_EQ(config.get_string("list", "x"), R"([1,"two"])");
    EXPECT_EQ(config.get_string("missing", "fallback"), "fallback");
    // A number or boolean is not turned into text. The caller gets its fallback, and that counts
    // as no error.
    EXPECT_EQ(config.get_string("count", "fallback"), "fallback");
    EXPECT_EQ(config.get_string("on", "fallback"), "fallback");
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

TEST(RemoteConfigTest, UnusableFileGivesDefaults) {
    fs::path dir = testing_support::fresh_data_dir("remote");
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        // A missing file is a normal state and logs nothing, while a file that is there but
        // unusable logs one error.
        int errors;
    };
    // Past the size any real configuration has: refused before it is read or parsed.
    const std::string huge =
        "{\"a\": \"" + std::string(rt::JsonFileRemoteConfig::kMaxBytes, 'x') + "\"}";
    // The huge text is valid JSON with the key "a", 9 characters over the limit through its
    // wrapping. If it were parsed, the lookup of "a" below would return it instead of the default.
    // The table keeps only a pointer into it, so the string must outlive the cases.
    const Case cases[] = {
        {"missing", nullptr, 0},
        {"not json", "{ \"a\": ", 1},
        {"not an object", "[1, 2]", 1},
        {"too large", huge.c_str(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir / (std::string(c.name) + ".json");
        if (c.text) testing_support::write_file(file, c.text);
        // Must exist before the config, whose constructor reads the file and logs the errors.
        LogCapture log;
        rt::JsonFileRemoteConfig config(file);
        EXPECT_FALSE(config.loaded());
        EXPECT_EQ(config.get_string("a", "built-in"), "built-in");
        EXPECT_EQ(log.Count(rt::LogLevel::Error), c.errors);
    }
}

TEST(AnalyticsTest, AppendsOneJsonLinePerReport) {
    fs::path dir = testing_support::fresh_data_dir("analytics");
    fs::path file = dir / "sub" / "analytics.jsonl";
    testing_support::write_file(file, "{\"event\":\"earlier\"}\n");
    rt::JsonLinesAnalytics analytics(file);
    analytics.level_started(3);
    analytics.design_event("Boost:Picked", 3);
    analytics.currency_transaction("gain", 3, 25, 125, "level_end");
    analytics.level_failed(3);

    auto lines = json_lines(file);
    // One line from before plus four reports. The writer is still alive here, so each report must
    // reach the file when it is made and not at shutdown.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "earlier") << "earlier lines stay";
    EXPECT_EQ(lines[1], rt::parse_json(R"({"event":"level_started","level":3})"));
    EXPECT_EQ(lines[2], rt::parse_json(R"({"event":"design","name":"Boost:Picked","level":3})"));
    EXPECT_EQ(lines[3], rt::parse_json(R"({"event":"currency","type":"gain","level":3,"amount":25,)"
                                       R"("balance":125,"source":"level_end"})"));
    EXPECT_EQ(lines[4], rt::parse_json(R"({"event":"level_failed","level":3})"));
}

// A report with no writer to take it (no engine running, an engine without the service, a
// writer without a file) is logged as dropped and does nothing else.
TEST(AnalyticsTest, AReportWithoutItsWriterIsLoggedAndDropped) {
    {
        SCOPED_TRACE("no engine");
        LogCapture log;
        // The accessor can be called with no engine running; the report ends as a warning instead
        // of a crash.
        rt::analytics().design_event("btn_taptoplay_tapped", 1);
        EXPECT_EQ(log.Count(rt::LogLevel::Warning), 1);
    }
    {
        SCOPED_TRACE("no service");
        fs::path data = testing_support::fresh_data_dir("data");
        testing_support::TestEngine t("engine", testing_support::fresh_data_dir("content"), data);
        // Takes the service out of a running engine, so that the accessor finds an engine but no
        // writer.
        t.engine().services().analytics.reset();
        LogCapture log;
        rt::analytics().level_started(2);
        rt::analytics().currency_transaction("coin", 2, 10, 10, "level_end");
        EXPECT_EQ(log.Count(rt::LogLevel::Warning), 2);
        // Dropped reports must not create the file either.
        EXPECT_FALSE(fs::exists(data / "analytics.jsonl"));
    }
    {
        SCOPED_TRACE("no file");
        LogCapture log;
        rt::JsonLinesAnalytics writer{fs::path{}};
        writer.level_failed(1);
        EXPECT_EQ(log.Count(rt::LogLevel::Warning), 1);
    }
}

// A game left running must not fill the device: at its size the file moves to "<name>.1"
// (replacing the one before) and a new file starts; every line is whole.
TEST(AnalyticsTest, RotatesAtItsSize) {
    fs::path dir = testing_support::fresh_data_dir("analytics");
    fs::path file = dir / "analytics.jsonl";
    const std::uintmax_t limit = 400;
    {
        rt::JsonLinesAnalytics analytics(file, limit);
        // Each line takes at least 37 characters, so 100 reports come to over 3700 bytes and pass
        // the 400 limit several times. Only the last two files remain to be checked.
        for (int level = 1; level <= 100; ++level) analytics.level_completed(level);
    }
    fs::path older = file;
    // Joins the text straight onto the name, giving "analytics.jsonl.1"; the / operator would make
    // a path below the file.
    older += ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), limit);
    EXPECT_LE(fs::file_size(older), limit);
    auto newest = json_lines(file);
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back()["level"], 100);
    auto before = json_lines(older);
    ASSERT_FALSE(before.empty());
    // Levels count up by one, so the last level in the old file and the first in the new one must
    // be neighbours. A gap would be a report lost while turning over.
    EXPECT_EQ(before.back()["level"].get<int>() + 1, newest.front()["level"].get<int>())
        << "no line is lost at the turn";

    // A file already past the size when the game starts is turned over before the first line.
    testing_support::write_file(file, std::string(limit, 'x') + "\n");
    rt::JsonLinesAnalytics again(file, limit);
    again.level_started(7);
    // The file held 401 bytes against a limit of 400. A single line now means that the old content
    // was moved away before the report was written.
    EXPECT_EQ(json_lines(file).size(), 1u);
}

TEST(ServicesTest, EngineWiresServicesToItsDataFolder) {
    fs::path data = testing_support::fresh_data_dir("data");
    // Written before the engine is built, so that it is there when the configuration is loaded.
    testing_support::write_file(data / "remote-config.json", R"({"key": "from file"})");
    testing_support::TestEngine t("engine", testing_support::fresh_data_dir("content"), data);
    rt::Services& services = t.engine().services();
    EXPECT_EQ(services.remote_config->get_string("key", "x"), "from file");
    services.analytics->level_completed(2);
    auto lines = json_lines(data / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], rt::parse_json(R"({"event":"level_completed","level":2})"));
}

}  // namespace
}  // namespace runtime_tests
