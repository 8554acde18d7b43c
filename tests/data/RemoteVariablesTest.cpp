/*
 * Checks how RemoteVariables lays a remote configuration over the authored game records. A test
 * writes the configuration file, restarts the engine so that the service reads it, edits the
 * authored records if it needs to, and calls Initialize. It then compares the records, as JSON
 * text or member by member, with what they held before or with the record defaults, and counts the
 * warnings and errors logged. The order matters: the file has to be there before the restart, and
 * authored edits are made after it, just before Initialize.
 */
#include <gtest/gtest.h>

#include "data/Local/GameData.h"
#include "data/Remote/RemoteVariables.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "platform/reflect/Json.h"

namespace {

using testing_support::LogCapture;
using Vantorel::Data::Local::ToJson;
using Vantorel::Data::Remote::Parameters;
using Vantorel::Data::Remote::RemoteVariables;
namespace IncrementalIdle = Vantorel::IncrementalIdle;

// Pins the exact text: member names, their order and the number format. An integer prints as 60
// and a float as 60.0, and the pair of limits is an object with x and y. Adding, renaming or
// reordering a member, or changing a default, has to be matched here.
TEST(RemoteParameters, DefaultRecordText) {
    EXPECT_EQ(
        ToJson(Parameters{}),
        R"({"m_IsDebug":false,"m_DebugConsole":false,"m_TargetFrame":60,"m_SavePeriod":60.0,)"
        R"("m_GateMultiplyValue":1.0,"m_StartLoopLevel":3,"m_ShopActive":false,"m_PrizesActive":false,)"
        R"("m_BtnCollectShowDelay":3.0,"m_ChanceMeterIndicatorSpeed":3.0,"m_InterstitialCooldown":20.0,)"
        R"("m_InterstitialStartLevel":2,"m_InterAutoShow":false,"m_IsRewardResetInter":false,)"
        R"("m_RateUsCooldown":2.0,"m_RunnerSpeed":7.5,"m_RunnerHorizontalMoveSpeed":3.0,)"
        R"("m_RunnerHorizontalSmoothing":0.5,"m_RunnerHorizontalLimits":{"x":-4.0,"y":4.0},)"
        R"("m_RunnerRotateActive":true,"m_RunnerRotateSpeed":7.0,"m_RunnerRotateAngle":20.0})");
}

class RemoteVariablesTest : public testing_support::GameFixture {
protected:
    // The remote service reads its file when the engine starts.
    void UseRemoteFile(const std::string& text) {
        testing_support::write_file(DataDir() / "remote-config.json", text);
        Restart();
    }

    // Looked up anew on each call instead of being kept in the fixture, because UseRemoteFile
    // restarts the engine in the middle of a test.
    RemoteVariables* Remote() { return RemoteVariables::Instance(); }

    // Authored values that differ from the record defaults, to tell the two apart.
    void EditAuthored() {
        // The defaults are 60 and 20, so a record that was reset instead of kept shows 60 and 20
        // here, not 30 and 45.
        Remote()->m_Parameters.m_TargetFrame = 30;
        Remote()->m_Parameters.m_RunnerRotateAngle = 45.0f;
    }

    // The three records as JSON text. Comparing text covers the serialized members at once and
    // needs no equality operator on the record types.
    struct Snapshot {
        std::string parameters, incremental, levelOrder;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        return {ToJson(Remote()->m_Parameters), ToJson(Remote()->m_IncrementalData),
                ToJson(Remote()->m_LevelOrderData)};
    }
};

TEST_F(RemoteVariablesTest, RemoteOffLeavesEverythingAndBecomesReady) {
    UseRemoteFile(R"({"Parameters": {"m_RunnerSpeed": 10.0}})");
    // Cleared after the restart and before Initialize, which is the call under test. The file asks
    // for a speed of 10 where the default is 7.5, so a record applied by mistake would change the
    // snapshot.
    Remote()->m_UseRemote = false;
    EditAuthored();
    const Snapshot before = Take();
    Remote()->Initialize();
    EXPECT_TRUE(Remote()->m_IsReady);
    EXPECT_EQ(Take(), before);
}

// No remote file is written here. Initialize still has to finish, and the output slots then hold
// the authored records as text, so a reader of GetOutPut sees the same values as a reader of the
// records.
TEST_F(RemoteVariablesTest, AServiceWithNothingToSayKeepsTheAuthoredRecords) {
    EditAuthored();
    const Snapshot before = Take();
    LogCapture log;
    Remote()->Initialize();
    EXPECT_TRUE(Remote()->m_IsReady);
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(Remote()->GetOutPut("Parameters"), before.parameters);
    EXPECT_EQ(Remote()->GetOutPut("LevelOrder"), before.levelOrder);
    // Having no remote data is a normal state, so it must not log even a warning.
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
}

TEST_F(RemoteVariablesTest, ARemoteRecordReplacesTheWholeRecord) {
    // The two records arrive in the two accepted forms: Parameters as a JSON object, LevelOrder as
    // a string that itself contains JSON.
    UseRemoteFile(R"({"Parameters": {"m_RunnerSpeed": 10.0},)"
                  R"( "LevelOrder": "{\"m_LevelList\":[\"Level_02\",\"Level_01\"]}"})");
    EditAuthored();
    const Snapshot before = Take();
    Remote()->Initialize();

    // Built from the defaults, not from the authored record: the authored 30 and 45 must be gone,
    // giving 60 and 20 again, with the speed of 10 as the one difference.
    Parameters expected;
    expected.m_RunnerSpeed = 10.0f;
    EXPECT_EQ(ToJson(Remote()->m_Parameters), ToJson(expected))
        << "unlisted members take the record defaults";
    EXPECT_EQ(Remote()->m_LevelOrderData.m_LevelList,
              (std::vector<std::string>{"Level_02", "Level_01"}));
    // The file has no Incremental key, so that record stays as authored while its neighbours are
    // replaced.
    EXPECT_EQ(ToJson(Remote()->m_IncrementalData), before.incremental);
    EXPECT_TRUE(Remote()->m_IsReady);
}

class RemoteVariablesBadTextTest : public RemoteVariablesTest,
                                   public ::testing::WithParamInterface<const char*> {};

// A refused record costs only itself: the authored values stay, the error names the key, and the
// game still becomes ready instead of waiting for good data.
TEST_P(RemoteVariablesBadTextTest, KeepsTheAuthoredRecordAndLogsAnError) {
    UseRemoteFile(GetParam());
    EditAuthored();
    const Snapshot before = Take();
    LogCapture log;
    Remote()->Initialize();
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Error, "Parameters"));
    EXPECT_TRUE(Remote()->m_IsReady);
}

// The file around the value parses in these cases; it is the Parameters value that gives no
// object. Among them are plain words, an array sent both as text and directly, and a bare number
// as text.
INSTANTIATE_TEST_SUITE_P(Texts, RemoteVariablesBadTextTest,
                         ::testing::Values(R"({"Parameters":"not json"})",
                                           R"({"Parameters":"[1,2]"})", R"({"Parameters":[1,2]})",
                                           R"({"Parameters":"42"})", R"({"Parameters":""})"));

TEST_F(RemoteVariablesTest, DeeplyNestedRemoteTextKeepsTheAuthoredRecord) {
    // Sent as text, so the configuration file itself is shallow.
    const std::string deep = R"({"m_RunnerSpeed":10.0,"m_IsDebug":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    rt::Json file = rt::Json::object();
    file["Parameters"] = deep;
    UseRemoteFile(rt::dump_json(file));
    EditAuthored();
    const Snapshot before = Take();
    LogCapture log;
    Remote()->Initialize();
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"Parameters", "nested deeper"}), 1);
}

TEST_F(RemoteVariablesTest, PairWithOneMemberKeepsTheOtherMembersDefault) {
    UseRemoteFile(R"({"Parameters": {"m_RunnerHorizontalLimits": {"x": -3.0}},)"
                  R"( "LevelOrder": {"m_LevelList": ["Level_01"]}})");
    Remote()->Initialize();
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.x, -3.0f);
    // y was not sent and comes from the record default of 4, so a pair may be sent in part.
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.y, 4.0f);

    UseRemoteFile(R"({"Parameters": {"m_RunnerHorizontalLimits": {"y": 6.0}}})");
    Remote()->Initialize();
    // Back to the default -4, not the -3 of the previous file: values from an earlier
    // configuration do not carry over.
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.x, -4.0f);
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.y, 6.0f);

    // A member that is there but no number refuses the pair.
    UseRemoteFile(R"({"Parameters": {"m_RunnerHorizontalLimits": {"x": -3.0, "y": "6"}}})");
    LogCapture log;
    Remote()->Initialize();
    // The x of -3 was a valid number but is dropped along with the bad y. The pair is taken or
    // refused as a whole, so limits are never half applied from a malformed pair.
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.x, -4.0f);
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.y, 4.0f);
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Warning, "m_RunnerHorizontalLimits"));
}

// Level orders too long or with names too long to be scenes keep the authored order.
struct LevelOrderCase {
    const char* label;
    size_t count;
    size_t length;
    bool accepted;
    const char* error = "LevelOrder";  // what the refusal names
};

class RemoteLevelOrderBoundsTest : public RemoteVariablesTest,
                                   public ::testing::WithParamInterface<LevelOrderCase> {};

TEST_P(RemoteLevelOrderBoundsTest, BoundsTheNumberAndLengthOfNames) {
    const LevelOrderCase& c = GetParam();
    rt::Json names = rt::Json::array();
    for (size_t i = 0; i < c.count; ++i) names.push_back(std::string(c.length, 'L'));
    rt::Json file = rt::Json::object();
    file["LevelOrder"]["m_LevelList"] = names;
    LogCapture log;  // the file is read as the engine starts
    UseRemoteFile(rt::dump_json(file));
    // A copy, taken after the restart and before Initialize. As a reference it would name the same
    // vector as the list below, and the comparison in the refused case would always hold.
    const auto authored = Remote()->m_LevelOrderData.m_LevelList;
    Remote()->Initialize();
    const auto& list = Remote()->m_LevelOrderData.m_LevelList;
    if (c.accepted) {
        EXPECT_EQ(list.size(), c.count);
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Error), 0);
    } else {
        EXPECT_EQ(list, authored);
        EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {c.error}), 1);
    }
}

// Both limits are inclusive: 4096 names pass and 4097 do not, 255 characters pass and 256 do not.
// An order past a limit is refused whole, not cut to size.
INSTANTIATE_TEST_SUITE_P(Orders, RemoteLevelOrderBoundsTest,
                         ::testing::Values(LevelOrderCase{"MostNames", 4096, 8, true},
                                           LevelOrderCase{"TooManyNames", 4097, 8, false},
                                           LevelOrderCase{"LongestName", 3, 255, true},
                                           LevelOrderCase{"NameTooLong", 3, 256, false},
                                           // 10 MB of names: the file itself is refused, unread.
                                           LevelOrderCase{"HugeOrder", 10000, 1000, false,
                                                          "larger than"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Remote numbers the game cannot run on (a runner that stands still or runs backwards, a save
// period of years, numbers past the float range) are replaced where they are read, each
// with one warning naming the key.
struct RangeCase {
    const char* label;
    const char* key;
    const char* sent;  // the JSON number as the server sends it
    double used;
};

class RemoteParameterRangeTest : public RemoteVariablesTest,
                                 public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RemoteParameterRangeTest, UsesASaneValueAndSaysSo) {
    const RangeCase& c = GetParam();
    UseRemoteFile(std::string(R"({"Parameters": {")") + c.key + "\": " + c.sent + "}}");
    LogCapture log;
    Remote()->Initialize();
    // Going through JSON lets the member be picked by the key in the case, so one test body serves
    // integer and float members alike.
    const rt::Json record = rt::parse_json(ToJson(Remote()->m_Parameters));
    EXPECT_DOUBLE_EQ(record[c.key].get<double>(), c.used);
    // The two counts together mean that the one warning names this key and that nothing else was
    // logged at warning level or above.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {c.key}), 1);
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 1);
}

// Two rules are at work. A number too large for a float, such as 1e39, falls back to the default,
// 7.5 for the runner speed. One that fits but is out of range goes to the nearest bound: 3e38
// becomes 60, and both 0 and -7.5 become 1.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteParameterRangeTest,
    ::testing::Values(RangeCase{"StandingRunner", "m_RunnerSpeed", "0", 1.0},
                      RangeCase{"BackwardRunner", "m_RunnerSpeed", "-7.5", 1.0},
                      RangeCase{"RunnerPastFloats", "m_RunnerSpeed", "1e39", 7.5},
                      RangeCase{"RunnerTooFast", "m_RunnerSpeed", "3e38", 60.0},
                      RangeCase{"MeterPastFloats", "m_ChanceMeterIndicatorSpeed", "1e39", 3.0},
                      RangeCase{"MeterTooFast", "m_ChanceMeterIndicatorSpeed", "1e30", 50.0},
                      RangeCase{"SaveNever", "m_SavePeriod", "1e38", 3600.0},
                      RangeCase{"SaveEveryFrame", "m_SavePeriod", "0", 1.0},
                      RangeCase{"SaveBackwards", "m_SavePeriod", "-1", 1.0},
                      RangeCase{"NoFrames", "m_TargetFrame", "0", 10},
                      RangeCase{"TiltPastAQuarter", "m_RunnerRotateAngle", "720", 90.0},
                      RangeCase{"SmoothingPastOne", "m_RunnerHorizontalSmoothing", "2", 1.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RemoteVariablesTest, SteeringLimitsPastTheRoadAreBrought) {
    UseRemoteFile(R"({"Parameters": {"m_RunnerHorizontalLimits": {"x": -1e39, "y": 1e39}}})");
    Remote()->Initialize();
    // 1e39 does not fit a float, so both sides return to their defaults of -4 and 4.
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.x, -4.0f);
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.y, 4.0f);

    UseRemoteFile(R"({"Parameters": {"m_RunnerHorizontalLimits": {"x": -3e38, "y": 2.0}}})");
    LogCapture log;
    Remote()->Initialize();
    // -3e38 does fit a float, so it is brought to the bound of -100 instead of the default. The
    // sides are judged separately: y keeps the 2 that was sent.
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.x, -100.0f);
    EXPECT_EQ(Remote()->m_Parameters.m_RunnerHorizontalLimits.y, 2.0f);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"m_RunnerHorizontalLimits.x", "-100"}),
              1);
}

// Upgrade tables a purchase can walk: a property with no steps takes its authored table (or
// is left out), a price below 0 (which would pay the player) takes the authored price, a
// starting level past the table its last step.
TEST_F(RemoteVariablesTest, UpgradeTablesThatCannotBeWalkedAreMended) {
    IncrementalIdle::IncrementalProperty damage;
    damage.m_Id = "Damage";
    damage.m_Values = {{0, 1.0f}, {100, 2.0f}, {250, 3.0f}};
    UseRemoteFile(R"({"Incremental": {"m_List": [)"
                  R"({"m_Id": "Damage", "m_Values": []},)"
                  R"({"m_Id": "Range", "m_Values": []},)"
                  R"({"m_Id": "Year", "m_CurrentValueIndex": 2147483647, "m_Values": [)"
                  R"({"m_Cost": 0, "m_Value": 1.0}, {"m_Cost": -9223372036854775808, "m_Value": 2.0},)"
                  R"({"m_Cost": -5, "m_Value": 3.0}]}]}})");
    // Set after the restart and before Initialize, so Damage is the one property with an authored
    // table to fall back on.
    Remote()->m_IncrementalData.m_List = {damage};
    LogCapture log;
    Remote()->Initialize();
    const auto& list = Remote()->m_IncrementalData.m_List;
    ASSERT_EQ(list.size(), 2u) << "Range has no steps anywhere";
    EXPECT_EQ(list[0].m_Id, "Damage");
    EXPECT_EQ(list[0].m_Values.size(), 3u);
    EXPECT_EQ(list[1].m_Id, "Year");
    // Year has no authored entry to take a price from, so both negative prices, the lowest 64-bit
    // number included, become 0.
    EXPECT_EQ(list[1].m_Values[1].m_Cost, 0);
    EXPECT_EQ(list[1].m_Values[2].m_Cost, 0);
    // The table has three steps, so the index 2147483647 is brought down to 2, the last one.
    EXPECT_EQ(list[1].m_CurrentValueIndex, 2);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Damage", "authored"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Range", "left out"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Year.m_Values[1].m_Cost"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Year.m_CurrentValueIndex"}), 1);
}

// An unknown key is dropped without adding a slot, while text for a known key is stored as given.
TEST_F(RemoteVariablesTest, OutputsOnlyGoToExistingSlots) {
    const size_t slots = Remote()->m_OutPuts.size();
    Remote()->SetOutput("Unknown", "{}");
    EXPECT_EQ(Remote()->m_OutPuts.size(), slots);
    EXPECT_EQ(Remote()->GetOutPut("Unknown"), "");

    Remote()->SetOutput("LevelOrder", "{\"m_LevelList\":[]}");
    EXPECT_EQ(Remote()->GetOutPut("LevelOrder"), "{\"m_LevelList\":[]}");
}

TEST_F(RemoteVariablesTest, DataToJsonThenJsonToDataRoundTrips) {
    EditAuthored();
    const Snapshot before = Take();
    Remote()->DataToJson();
    // The records are emptied between the two calls, so the final match can only come from the
    // text that DataToJson left in the output slots.
    Remote()->m_Parameters = Parameters{};
    Remote()->m_LevelOrderData.m_LevelList.clear();
    Remote()->m_IncrementalData.m_List.clear();
    Remote()->JsonToData();
    EXPECT_EQ(Take(), before);
}

}  // namespace
