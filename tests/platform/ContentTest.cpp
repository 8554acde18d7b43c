/*
 * Checks how JSON values in scene and asset files become component fields, and what happens when
 * they do not fit. FieldProbe has one field for each kind of value, reached through Reflect. One
 * test reads them all from a well-formed scene; another loads a scene for each bad value and
 * compares the field with that of a fresh probe. The remaining tests cover unknown component types
 * and misspelt members, which are logged while the rest still loads. Files are written before
 * boot, and scenes are loaded after it.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "RuntimeHarness.h"
#include "platform/reflect/Json.h"

namespace runtime_tests {
namespace {

// Read from its number, so 2 gives Fly; the name as a string is refused.
enum class Mode { Idle = 0, Run = 1, Fly = 2 };

// A nested record. Its members are read one by one, so one that is left out keeps the value set
// here.
struct Range {
    float min = 0.0f;
    float max = 1.0f;
    static void Reflect(rt::Fields<Range>& f) {
        f.field("min", &Range::min);
        f.field("max", &Range::max);
    }
};

class Stats : public rt::DataAsset {
public:
    int m_Power = 0;
    static void Reflect(rt::Fields<Stats>& f) { f.field("m_Power", &Stats::m_Power); }
};

// The initial values matter: they are what a field must still hold after a value of the wrong
// kind, and most differ from what the scene in the first test sets, so a field that was not read
// shows up.
class FieldProbe : public rt::Component {
public:
    bool m_Flag = false;
    int m_Int = 7;
    std::int64_t m_Big = 0;
    float m_Speed = 1.5f;
    std::string m_Text = "default";
    rt::Vec2 m_Size{1, 1};
    rt::Vec3 m_Offset{0, 0, 0};
    rt::Color m_Tint = rt::Color::white();
    rt::Color m_Hex = rt::Color::black();
    Mode m_Mode = Mode::Idle;
    rt::Curve m_Curve = rt::Curve::linear(0, 0, 1, 1);
    std::vector<int> m_Ids{4};
    Range m_Range;
    std::vector<Range> m_Ranges;
    // Starts a quarter turn about y, so that reading [0, 0, 45] has to replace the rotation: y
    // must come back as 0 as well as z as 45.
    rt::Quat m_Turn = rt::Quat::euler({0, 90, 0});
    rt::Ref<rt::Object> m_Target;
    rt::Ref<FieldProbe> m_Buddy;
    // Given an object's id in the file rather than a component's, to check that the reference
    // finds the component on that object.
    rt::Ref<FieldProbe> m_ByObject;
    rt::Ref<Stats> m_Stats;
    rt::Ref<rt::Object> m_Template;

    static void Reflect(rt::Fields<FieldProbe>& f) {
        f.field("m_Flag", &FieldProbe::m_Flag);
        f.field("m_Int", &FieldProbe::m_Int);
        f.field("m_Big", &FieldProbe::m_Big);
        f.field("m_Speed", &FieldProbe::m_Speed);
        f.field("m_Text", &FieldProbe::m_Text);
        f.field("m_Size", &FieldProbe::m_Size);
        f.field("m_Offset", &FieldProbe::m_Offset);
        f.field("m_Tint", &FieldProbe::m_Tint);
        f.field("m_Hex", &FieldProbe::m_Hex);
        f.field("m_Mode", &FieldProbe::m_Mode);
        f.field("m_Curve", &FieldProbe::m_Curve);
        f.field("m_Ids", &FieldProbe::m_Ids);
        f.field("m_Range", &FieldProbe::m_Range);
        f.field("m_Ranges", &FieldProbe::m_Ranges);
        f.field("m_Turn", &FieldProbe::m_Turn);
        f.field("m_Target", &FieldProbe::m_Target);
        f.field("m_Buddy", &FieldProbe::m_Buddy);
        f.field("m_ByObject", &FieldProbe::m_ByObject);
        f.field("m_Stats", &FieldProbe::m_Stats);
        f.field("m_Template", &FieldProbe::m_Template);
    }
};

// Writes references as the name of what they point at, so a field's value can be compared.
class NameWriter : public rt::WriteContext {
public:
    // Reads the name directly, so o must not be null.
    rt::Json object_ref(const rt::Object* o) override { return o->name(); }
    // The suffix keeps a reference to a component distinct from one to the object that owns it.
    rt::Json component_ref(const rt::Component* c) override {
        return c->object().name() + "/component";
    }
};

// Writes one field of the probe to JSON through its reflected entry, so that fields of any type
// can be compared with a single equality. An unknown field name fails the test and yields an empty
// value; the check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value.
rt::Json field_value(const FieldProbe& probe, const std::string& field) {
    NameWriter names;
    const rt::FieldInfo* info = rt::fields_of<FieldProbe>().find(field);
    EXPECT_NE(info, nullptr) << field;
    rt::Json out;
    if (info) info->write(&probe, out, &names);
    return out;
}

class ContentTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rt::types().add<FieldProbe>("ContentFieldProbe");
        rt::types().add<Stats>("ContentStats");
        // The Hero asset and the Crate template are in place for every test here, and each test
        // adds its own files before it boots.
        write("Resources/Stats/Hero.asset.json",
              R"({"type": "ContentStats", "fields": {"m_Power": 12}})");
        write("Templates/Crate.template.json", R"({"name": "Crate"})");
    }
};

TEST_F(ContentTest, ReadsEveryKindOfFieldFromASceneFile) {
    // The values cover the accepted spellings: a vector as an array or as x, y and z; a colour as
    // numbers or hex digits; an asset as a bare name or as an asset record. Object 1 refers to ids
    // 3 and 4, which appear only later in the file.
    write("Scenes/Fields.scene.json", R"({"objects": [
        {"id": 1, "name": "Reader", "components": [{"type": "ContentFieldProbe", "id": 2, "fields": {
            "m_Flag": true, "m_Int": -42, "m_Big": 9000000000, "m_Speed": 2.25, "m_Text": "hello",
            "m_Size": [3, 4], "m_Offset": {"x": 1, "y": 2, "z": 3},
            "m_Tint": [0.5, 0.25, 1, 0.75], "m_Hex": "#ff8000", "m_Mode": 2,
            "m_Curve": {"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 5, "inTangent": 0.5}]},
            "m_Ids": [3, 1, 2], "m_Range": {"max": 9}, "m_Ranges": [{"min": 1, "max": 2}, {"min": 3}],
            "m_Turn": [0, 0, 45],
            "m_Target": {"ref": 3}, "m_Buddy": {"ref": 4}, "m_ByObject": {"ref": 3},
            "m_Stats": "Hero", "m_Template": {"template": "Crate"}
        }}]},
        {"id": 3, "name": "Other",
         "components": [{"type": "ContentFieldProbe", "id": 4, "fields": {"m_Stats": {"asset": "Hero"}}}]}
    ]})");
    boot();
    LogCapture log;
    rt::Scene* scene = engine().scenes().load("Fields");
    ASSERT_NE(scene, nullptr);
    // Every value above is well formed, so even one warning means that a valid spelling was
    // refused.
    EXPECT_EQ(log.Count(rt::LogLevel::Warning) + log.Count(rt::LogLevel::Error), 0);
    const FieldProbe& p = *scene->roots()[0]->get_component<FieldProbe>();
    const FieldProbe& other = *scene->roots()[1]->get_component<FieldProbe>();

    EXPECT_TRUE(p.m_Flag);
    EXPECT_EQ(p.m_Int, -42);
    // 9000000000 is beyond the 32-bit limit of 2147483647, so it would not survive passing through
    // an int.
    EXPECT_EQ(p.m_Big, 9000000000LL);
    EXPECT_FLOAT_EQ(p.m_Speed, 2.25f);
    EXPECT_EQ(p.m_Text, "hello");
    EXPECT_EQ(p.m_Size, (rt::Vec2{3, 4}));
    EXPECT_EQ(p.m_Offset, (rt::Vec3{1, 2, 3}));
    EXPECT_EQ(p.m_Tint, (rt::Color{0.5f, 0.25f, 1.0f, 0.75f}));
    // The digits ff, 80 and 00 are 255, 128 and 0, each divided by 255. With no alpha digits, the
    // colour is opaque.
    EXPECT_EQ(p.m_Hex, (rt::Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(p.m_Mode, Mode::Fly);
    ASSERT_EQ(p.m_Curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(p.m_Curve.keys()[1].time, 2.0f);
    EXPECT_FLOAT_EQ(p.m_Curve.keys()[1].value, 5.0f);
    EXPECT_FLOAT_EQ(p.m_Curve.keys()[1].in_tangent, 0.5f);
    EXPECT_FLOAT_EQ(p.m_Curve.evaluate(0.0f), 1.0f);
    // The list is replaced, not added to: the initial 4 is gone.
    EXPECT_EQ(p.m_Ids, (std::vector<int>{3, 1, 2}));
    EXPECT_FLOAT_EQ(p.m_Range.min, 0.0f) << "a member missing from a record keeps its value";
    EXPECT_FLOAT_EQ(p.m_Range.max, 9.0f);
    ASSERT_EQ(p.m_Ranges.size(), 2u);
    EXPECT_FLOAT_EQ(p.m_Ranges[1].min, 3.0f);
    // The second record gives only min, so max is the 1 that a new Range starts with.
    EXPECT_FLOAT_EQ(p.m_Ranges[1].max, 1.0f);
    EXPECT_NEAR(p.m_Turn.euler_angles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(p.m_Turn.euler_angles().y, 0.0f, 1e-3f);

    EXPECT_EQ(p.m_Target.get(), scene->roots()[1].get());
    EXPECT_EQ(p.m_Buddy.get(), &other) << "a component id later in the file";
    EXPECT_EQ(p.m_ByObject.get(), &other)
        << "an object id stands for its first component of the class";
    ASSERT_NE(p.m_Stats.get(), nullptr);
    EXPECT_EQ(p.m_Stats->name(), "Hero");
    EXPECT_EQ(p.m_Stats->m_Power, 12);
    // Both spellings lead to the same loaded asset, not to a copy for each reference.
    EXPECT_EQ(other.m_Stats.get(), p.m_Stats.get());
    EXPECT_EQ(p.m_Template.get(), engine().templates().get("Crate"));
}

// One mismatch: the field to set and the raw JSON text to give it. String values must carry their
// own quotes, because the text goes into the scene file as it stands.
struct BadValue {
    const char* field;
    const char* json;
    const char* warned_about;  // the field the warning names
};

// Each case covers a wrong kind of value, a wrong length or shape, a number out of range or a
// reference that finds nothing. For instance, 3000000000 is above the int limit of 2147483647,
// 1e30 is far beyond 64 bits, and #12345 has five digits. For a nested record the warning names
// the inner member, so the low case expects min rather than m_Range.
TEST_F(ContentTest, MismatchedValueWarnsAndKeepsTheDefault) {
    const BadValue cases[] = {
        {"m_Flag", "1", "m_Flag"},
        {"m_Int", "\"seven\"", "m_Int"},
        {"m_Int", "2.5", "m_Int"},
        {"m_Int", "3000000000", "m_Int"},
        {"m_Int", "-3000000000", "m_Int"},
        {"m_Big", "true", "m_Big"},
        {"m_Big", "1e30", "m_Big"},
        {"m_Speed", "\"fast\"", "m_Speed"},
        {"m_Text", "5", "m_Text"},
        {"m_Size", "[1]", "m_Size"},
        {"m_Offset", "[1, 2]", "m_Offset"},
        {"m_Offset", "{\"x\": 1, \"y\": 2}", "m_Offset"},
        {"m_Tint", "\"#12345\"", "m_Tint"},
        {"m_Hex", "\"#gg0000\"", "m_Hex"},
        {"m_Mode", "\"Run\"", "m_Mode"},
        {"m_Curve", "{\"keys\": [{\"time\": 0}]}", "m_Curve"},
        {"m_Curve", "[0, 1]", "m_Curve"},
        {"m_Ids", "{\"a\": 1}", "m_Ids"},
        {"m_Range", "[1, 2]", "m_Range"},
        {"m_Range", "{\"min\": \"low\"}", "min"},
        {"m_Turn", "\"sideways\"", "m_Turn"},
        {"m_Turn", "[0, 45]", "m_Turn"},
        {"m_Target", "5", "m_Target"},
        {"m_Target", "{\"ref\": 999}", "m_Target"},
        {"m_Buddy", "{\"ref\": \"4\"}", "m_Buddy"},
        {"m_Stats", "\"NoSuchAsset\"", "m_Stats"},
        {"m_Stats", "7", "m_Stats"},
        {"m_Template", "{\"template\": \"NoSuchTemplate\"}", "m_Template"},
    };
    const int n = static_cast<int>(std::size(cases));
    for (int i = 0; i < n; ++i) {
        // The raw string ends with the opening quote of the field name, and the next piece closes
        // it. The first case gives a fields record of {"m_Flag": 1}.
        write(
            "Scenes/Bad" + std::to_string(i) + ".scene.json",
            std::string(
                R"({"objects": [{"id": 1, "name": "Bad", "components": [{"type": "ContentFieldProbe",
                  "fields": {")") +
                cases[i].field + "\": " + cases[i].json + "}}]}]}");
    }
    boot();
    // Not attached to an object or read from a file, so it holds just the initial values to
    // compare with.
    const FieldProbe defaults;
    for (int i = 0; i < n; ++i) {
        const BadValue& c = cases[i];
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        // A new capture for each case, so a warning from an earlier scene cannot satisfy the check
        // for this one.
        LogCapture log;
        rt::Scene* scene = engine().scenes().load("Bad" + std::to_string(i));
        ASSERT_NE(scene, nullptr);
        const FieldProbe& p = *scene->roots()[0]->get_component<FieldProbe>();
        // Compared as written JSON, which works for every field type, including curves and records
        // that the test would otherwise have to compare member by member.
        EXPECT_EQ(field_value(p, c.field), field_value(defaults, c.field));
        EXPECT_GE(log.CountContaining(rt::LogLevel::Warning, {c.warned_about, "Scenes/Bad"}), 1);
        // Clears the scene before the next case, so that loaded scenes do not pile up.
        engine().scenes().unload_all();
    }
}

TEST_F(ContentTest, UnknownComponentTypeIsLoggedAndSkipped) {
    // The first entry names an unregistered type and the second has no type at all. The third is
    // valid and must still be added, with its fields read.
    write("Scenes/Odd.scene.json", R"({"objects": [{"name": "Odd", "components": [
        {"type": "NoSuchComponentType", "fields": {"m_Int": 1}},
        {"fields": {}},
        {"type": "ContentFieldProbe", "fields": {"m_Int": 3}}
    ]}]})");
    boot();
    LogCapture log;
    rt::Scene* scene = engine().scenes().load("Odd");
    ASSERT_NE(scene, nullptr);
    const rt::Object& odd = *scene->roots()[0];
    ASSERT_EQ(odd.components().size(), 1u);
    ASSERT_NE(odd.get_component<FieldProbe>(), nullptr);
    EXPECT_EQ(odd.get_component<FieldProbe>()->m_Int, 3);
    // An unknown type is an error that names the type and the file, while a missing type is only a
    // warning.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"NoSuchComponentType", "Scenes/Odd"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"type"}), 1);
}

// A misspelt member is named once, with the file, the object and the class it was meant for;
// a nested record's and a data asset's the same way, and the real members still read.
TEST_F(ContentTest, MemberThatNamesNoFieldWarnsOnce) {
    write("Scenes/Typo.scene.json", R"({"objects": [{"name": "Probe", "components": [
        {"type": "ContentFieldProbe",
         "fields": {"m_Int": 3, "m_Sped": 2.0, "m_Range": {"min": 1, "mx": 2}}}
    ]}]})");
    write("Resources/Stats/Typo.asset.json",
          R"({"type": "ContentStats", "fields": {"m_Power": 4, "m_Powr": 5}})");
    // Capturing starts before boot here, so the asset's warning is counted whether the asset is
    // read at boot or by find_or_load.
    LogCapture log;
    boot();
    // The asset and the scene share the name Typo, but each is looked up through its own loader.
    ASSERT_NE(engine().assets().find_or_load("Typo"), nullptr);
    rt::Scene* scene = engine().scenes().load("Typo");
    ASSERT_NE(scene, nullptr);
    const FieldProbe* probe = scene->roots()[0]->get_component<FieldProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_Int, 3);
    EXPECT_EQ(probe->m_Range.min, 1.0f);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning,
                                  {"Scenes/Typo", "'m_Sped'", "object 'Probe'", "ContentFieldProbe"}),
              1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Scenes/Typo", "'mx'"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning,
                                  {"Typo", "'m_Powr'", "asset 'Typo'", "ContentStats"}),
              1);
    // Exactly three in total: m_Sped, mx and m_Powr. This also catches a repeated warning or one
    // about a member that does exist.
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 3);
}

}  // namespace
}  // namespace runtime_tests
