#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "data/Local/GameData.h"
#include "data/Remote/RemoteVariables.h"
#include "support/GameFixture.h"

namespace {

using testing_support::LogCapture;
using Vantorel::Data::Local::ToJson;
using Vantorel::Data::Remote::Parameters;
using Vantorel::Data::Remote::RemoteVariables;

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

    RemoteVariables* Remote() { return RemoteVariables::Instance(); }

    // Authored values that differ from the record defaults, to tell the two apart.
    void EditAuthored() {
        Remote()->m_Parameters.m_TargetFrame = 30;
        Remote()->m_Parameters.m_RunnerRotateAngle = 45.0f;
    }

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
    Remote()->m_UseRemote = false;
    EditAuthored();
    const Snapshot before = Take();
    Remote()->Initialize();
    EXPECT_TRUE(Remote()->m_IsReady);
    EXPECT_EQ(Take(), before);
}

TEST_F(RemoteVariablesTest, AServiceWithNothingToSayKeepsTheAuthoredRecords) {
    EditAuthored();
    const Snapshot before = Take();
    LogCapture log;
    Remote()->Initialize();
    EXPECT_TRUE(Remote()->m_IsReady);
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(Remote()->GetOutPut("Parameters"), before.parameters);
    EXPECT_EQ(Remote()->GetOutPut("LevelOrder"), before.levelOrder);
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
}

TEST_F(RemoteVariablesTest, ARemoteRecordReplacesTheWholeRecord) {
    UseRemoteFile(R"({"Parameters": {"m_RunnerSpeed": 10.0},)"
                  R"( "LevelOrder": "{\"m_LevelList\":[\"Level_02\",\"Level_01\"]}"})");
    EditAuthored();
    const Snapshot before = Take();
    Remote()->Initialize();

    Parameters expected;
    expected.m_RunnerSpeed = 10.0f;
    EXPECT_EQ(ToJson(Remote()->m_Parameters), ToJson(expected))
        << "unlisted members take the record defaults";
    EXPECT_EQ(Remote()->m_LevelOrderData.m_LevelList,
              (std::vector<std::string>{"Level_02", "Level_01"}));
    EXPECT_EQ(ToJson(Remote()->m_IncrementalData), before.incremental);
    EXPECT_TRUE(Remote()->m_IsReady);
}

class RemoteVariablesBadTextTest : public RemoteVariablesTest,
                                   public ::testing::WithParamInterface<const char*> {};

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

INSTANTIATE_TEST_SUITE_P(Texts, RemoteVariablesBadTextTest,
                         ::testing::Values(R"({"Parameters":"not json"})",
                                           R"({"Parameters":"[1,2]"})", R"({"Parameters":[1,2]})",
                                           R"({"Parameters":"42"})", R"({"Parameters":""})"));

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
    Remote()->m_Parameters = Parameters{};
    Remote()->m_LevelOrderData.m_LevelList.clear();
    Remote()->m_IncrementalData.m_List.clear();
    Remote()->JsonToData();
    EXPECT_EQ(Take(), before);
}

}  // namespace
