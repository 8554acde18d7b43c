// Every reader of outside JSON refuses text nested deeper than the limit before a tree is
// built: the shared parser, the remote configuration file, scenes, templates and assets.

#include <string>

#include "RuntimeHarness.h"
#include "platform/reflect/Json.h"

namespace runtime_tests {
namespace {

namespace fs = std::filesystem;

// `depth` nested arrays, as the value of a member.
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

// Nesting is judged before syntax. The run of 100000 opening braces is not valid JSON either, yet
// its message must be the one about depth.
TEST(JsonDepthTest, TextDeeperThanTheLimitIsRefusedBeforeItIsBuilt) {
    struct Case {
        const char* label;
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {"at the limit", nested(256), true},
        {"one past the limit", nested(257), false},
        {"deep inside a member, then another member", R"({"a":)" + nested(100000) + R"(,"b":1})",
         false},
        {"deep objects", std::string(100000, '{') + "}", false},
        // Brackets inside strings are text, not nesting.
        {"brackets in a string", "[\"" + std::string(5000, '[') + "\\\"[\"]", true},
    };
    // In the last case the escaped quote does not end the string, so the bracket after it is still
    // text and the depth stays 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string problem;
        rt::Json doc = rt::parse_json(c.text, &problem);
        EXPECT_EQ(!doc.is_discarded(), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(problem.find("nested deeper than 256"), std::string::npos);
        }
    }
    std::string problem;
    // Shallow but broken text gets the general message, so a caller can tell the two refusals
    // apart.
    EXPECT_TRUE(rt::parse_json("{ nope", &problem).is_discarded());
    EXPECT_EQ(problem, "not valid JSON");
}

// One member that is too deep costs the whole file: LevelOrder is well formed, yet its built-in
// value is returned. The log capture comes before the constructor, which reads the file and
// reports the error.
TEST(JsonDepthTest, DeepRemoteConfigurationFileGivesDefaults) {
    fs::path dir = testing_support::fresh_data_dir("remote");
    testing_support::write_file(
        dir / "remote.json",
        R"({"Parameters": {"m_RunnerSpeed": )" + nested(100000) + R"(}, "LevelOrder": "{}"})");
    LogCapture log;
    rt::JsonFileRemoteConfig config(dir / "remote.json");
    EXPECT_FALSE(config.loaded());
    EXPECT_EQ(config.get_string("LevelOrder", "built-in"), "built-in");
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"remote.json", "nested deeper"}), 1);
}

class JsonDepthContentTest : public RuntimeTest {};

TEST_F(JsonDepthContentTest, DeepSceneTemplateAndAssetFilesAreRefusedWithAnError) {
    const std::string deep = nested(100000);
    write("Scenes/Deep.scene.json",
          R"({"objects": [{"id": 1, "name": "A", "children": )" + deep + "}]}");
    write("Templates/Deep.template.json", R"({"name": "T", "children": )" + deep + "}");
    write("Resources/Deep/Deep.asset.json", R"({"type": "State", "fields": )" + deep + "}");
    rt::Engine& e = boot();
    // Capturing starts after boot, so the count of three below stands for one error from each of
    // the three loads.
    LogCapture log;
    EXPECT_EQ(e.scenes().load("Deep"), nullptr);
    EXPECT_EQ(e.templates().get("Deep"), nullptr);
    EXPECT_TRUE(e.assets().load_all("Deep").empty());
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 3);
    // The scene names its object ahead of the deep part, so finding no "A" shows that nothing was
    // built from the readable start.
    EXPECT_EQ(e.find("A"), nullptr);
}

}  // namespace
}  // namespace runtime_tests
