/*
 * Turns reflected structs into JSON text and back, and checks number parsing and printing along
 * the way. Each sample struct lists its members in a static Reflect function, and the tests reach
 * that list through rt::fields_of to write a struct or read into one. Structs are mostly compared
 * as dumped text, so one string comparison covers a whole struct. The curve and float text tests
 * use none of the sample structs.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeHarness.h"
#include "support/CommaLocale.h"
#include "platform/reflect/Json.h"

namespace runtime_tests {
namespace {

enum class Tier { Low = 0, High = 2 };
// Both ends are valid: 2 is read back in the round trip test, while 7 and -1 are refused. This is
// a range and not a list of names, so 1 is accepted though no enumerator has that value.
constexpr rt::EnumBounds enum_bounds(Tier) { return {0, 2}; }
// No bounds declared: any number its 8-bit type holds.
enum class Shade : std::uint8_t { Light = 0, Dark = 1 };

// The defaults are not zero, so a member overwritten with zero or a vector filled in halfway
// differs from a fresh instance.
struct Hostile {
    Tier m_Tier = Tier::High;
    Shade m_Shade = Shade::Dark;
    float m_Speed = 7.5f;
    rt::Vec3 m_Where{1.0f, 2.0f, 3.0f};
    static void Reflect(rt::Fields<Hostile>& f) {
        f.field("m_Tier", &Hostile::m_Tier);
        f.field("m_Shade", &Hostile::m_Shade);
        f.field("m_Speed", &Hostile::m_Speed);
        f.field("m_Where", &Hostile::m_Where);
    }
};

struct Inner {
    int a = 1;
    std::string b = "x";
    static void Reflect(rt::Fields<Inner>& f) {
        f.field("a", &Inner::a);
        f.field("b", &Inner::b);
    }
};

struct BaseRecord {
    float m_Zeta = 60.0f;
    static void Reflect(rt::Fields<BaseRecord>& f) { f.field("m_Zeta", &BaseRecord::m_Zeta); }
};

// Declared out of alphabetical order on purpose.
struct Record : BaseRecord {
    float m_Alpha = 0.1f;
    int m_Count = 3;
    bool m_On = true;
    std::string m_Name = "run";
    rt::Vec3 m_Where{0.5f, 1.0f, -2.0f};
    rt::Color m_Tint{1.0f, 0.5f, 0.25f, 1.0f};
    std::vector<float> m_Steps{0.1f, 0.2f, 1.0f};
    Inner m_Inner;
    std::int64_t m_Big = 9000000000;
    Tier m_Tier = Tier::High;

    static void Reflect(rt::Fields<Record>& f) {
        // Comes first because output follows the order of these calls, which puts m_Zeta ahead of
        // the members declared here.
        f.include<BaseRecord>();
        f.field("m_Alpha", &Record::m_Alpha);
        f.field("m_Count", &Record::m_Count);
        f.field("m_On", &Record::m_On);
        f.field("m_Name", &Record::m_Name);
        f.field("m_Where", &Record::m_Where);
        f.field("m_Tint", &Record::m_Tint);
        f.field("m_Steps", &Record::m_Steps);
        f.field("m_Inner", &Record::m_Inner);
        f.field("m_Big", &Record::m_Big);
        f.field("m_Tier", &Record::m_Tier);
    }
};

// Pins the text format: Vec3 is an object, Color an array of four, an enumeration its number, and
// whole floats keep a trailing .0. It has to change together with the defaults of Record and
// BaseRecord.
constexpr const char* kRecordJson =
    R"({"m_Zeta":60.0,"m_Alpha":0.1,"m_Count":3,"m_On":true,"m_Name":"run",)"
    R"("m_Where":{"x":0.5,"y":1.0,"z":-2.0},"m_Tint":[1.0,0.5,0.25,1.0],"m_Steps":[0.1,0.2,1.0],)"
    R"("m_Inner":{"a":1,"b":"x"},"m_Big":9000000000,"m_Tier":2})";

TEST(ReflectTest, RecordWritesCompactJsonInDeclarationOrder) {
    Record r;
    EXPECT_EQ(rt::dump_json(rt::fields_of<Record>().write(&r, nullptr)), kRecordJson);
}

TEST(ReflectTest, WrittenRecordReadsBackToTheSameValues) {
    Record changed;
    // Members left alone already match the JSON, so the read is proved for the five changed ones.
    changed.m_Zeta = 0.0f;
    changed.m_Alpha = 7.0f;
    changed.m_Steps.clear();
    changed.m_Inner.b = "y";
    changed.m_Tier = Tier::Low;
    rt::ReadContext context;
    LogCapture log;
    rt::fields_of<Record>().read(&changed, rt::parse_json(kRecordJson), context);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(rt::dump_json(rt::fields_of<Record>().write(&changed, nullptr)), kRecordJson);
}

// Numbers a field cannot hold keep its value with one warning naming the field: an
// enumeration number that names no value (a switch over it would meet none of its cases), a
// number past the float range.
TEST(ReflectTest, NumbersTheFieldCannotHoldKeepItsValue) {
    // Each number is legal JSON that its field must refuse. For example, 300 would wrap to 44 in 8
    // bits, and 1e39 is above the largest float, about 3.4e38. In the m_Where case the two zeros
    // would fit, yet x and z must stay 1 and 3: a vector is taken whole or not at all.
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {{R"({"m_Tier": 7})", "m_Tier"},
                 {R"({"m_Tier": -1})", "m_Tier"},
                 {R"({"m_Tier": 18446744073709551615})", "m_Tier"},
                 {R"({"m_Shade": 300})", "m_Shade"},
                 {R"({"m_Speed": 1e39})", "m_Speed"},
                 {R"({"m_Speed": -1e300})", "m_Speed"},
                 {R"({"m_Where": [0, 1e39, 0]})", "m_Where"}};
    for (const Case& c : cases) {
        Hostile h;
        rt::ReadContext context;
        LogCapture log;
        rt::fields_of<Hostile>().read(&h, rt::parse_json(c.json), context);
        EXPECT_EQ(rt::dump_json(rt::fields_of<Hostile>().write(&h, nullptr)),
                  rt::dump_json(rt::fields_of<Hostile>().write(std::make_unique<Hostile>().get(),
                                                               nullptr)))
            << c.json;
        EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {c.field}), 1) << c.json;
    }
    Hostile h;
    rt::ReadContext context;
    rt::fields_of<Hostile>().read(&h, rt::parse_json(R"({"m_Tier": 1, "m_Shade": 0})"), context);
    EXPECT_EQ(static_cast<int>(h.m_Tier), 1) << "a number inside the bounds is taken";
    EXPECT_EQ(h.m_Shade, Shade::Light);
}

// A time that is no number fails every comparison; the search must not run off the keys.
TEST(ReflectTest, CurveAtATimeThatIsNoNumberReadsItsFirstKey) {
    rt::Curve curve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(curve.evaluate(std::nanf("")), 1.0f);
    EXPECT_EQ(curve.evaluate(std::numeric_limits<float>::infinity()), 5.0f);
}

TEST(ReflectTest, FloatsPrintAsTheirShortestText) {
    // The text has just enough digits to give the same float back: 123456.79f is stored as
    // 123456.7890625, and two decimals already single it out.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {60.0f, "60.0"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.79f, "123456.79"},
        {0.0f, "0.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(rt::dump_json(rt::json_float(value)), text) << text;
}

TEST(ReflectTest, FloatTextIgnoresTheProcessLocale) {
    testing_support::CommaDecimalLocale comma;
    // Without a comma locale in force the checks below would pass and prove nothing, so the test
    // stops here.
    ASSERT_TRUE(comma.active());
    EXPECT_EQ(rt::dump_json(rt::json_float(0.1f)), "0.1");
    EXPECT_EQ(rt::dump_json(rt::json_float(1234.5f)), "1234.5");
    const rt::Json read = rt::parse_json(R"({"x":0.25})");
    ASSERT_TRUE(read.contains("x"));
    // 0.25 is exact in binary, so plain equality works. A parser that obeyed the locale would stop
    // at the dot and give 0.
    EXPECT_EQ(read["x"].get<float>(), 0.25f);
}

}  // namespace
}  // namespace runtime_tests
