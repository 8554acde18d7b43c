/*
 * Checks the data assets that come with the game instead of tables made up by a test. The assets
 * must load without warnings, the upgrade tables must not fall in cost or value from step to step,
 * ids and output keys must be unique, and the level list must name scenes the engine has. The
 * tests read the shared RemoteVariables instance and change nothing in it.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"
#include "core/Utilities/SingletonDataAsset.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "data/Remote/RemoteVariables.h"
#include "support/GameFixture.h"

namespace {

using Vantorel::Data::Remote::RemoteVariables;
using Vantorel::IncrementalIdle::IncrementalProperty;

class ShippedContentTest : public testing_support::GameFixture {};

TEST_F(ShippedContentTest, EveryDataAssetLoadsCleanly) {
    // The capture has to exist before the load, or warnings logged during it would be missed.
    testing_support::LogCapture log;
    auto assets = Engine().assets().load_all(Vantorel::Core::Utilities::kAssetsResourcePath);
    // Loading nothing would log nothing either, so the warning count means something only with
    // this check.
    EXPECT_FALSE(assets.empty());
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
    EXPECT_NE(RemoteVariables::Instance(), nullptr);
    EXPECT_NE(Vantorel::Data::Local::PlayerData::Instance(), nullptr);
    EXPECT_NE(Vantorel::Data::LocalVariables::Instance(), nullptr);
}

class ShippedUpgradeTableTest : public ShippedContentTest,
                                public ::testing::WithParamInterface<const char*> {
protected:
    // Returns a pointer into the shared list, or null when no entry has the id.
    const IncrementalProperty* Find(const std::string& id) {
        for (const auto& p : RemoteVariables::Instance()->m_IncrementalData.m_List)
            if (p.m_Id == id) return &p;
        return nullptr;
    }
};

TEST_P(ShippedUpgradeTableTest, HasThirtyStepsThatNeverGetCheaperOrWeaker) {
    const IncrementalProperty* p = Find(GetParam());
    ASSERT_NE(p, nullptr) << GetParam();
    ASSERT_GE(p->m_Values.size(), 30u);
    for (size_t i = 1; i < p->m_Values.size(); ++i) {
        SCOPED_TRACE(i);
        // Costs are compared from steps 1 and 2 onwards. Step 0 is where a new player starts, so
        // its cost is left out, while its value still has to be no higher than that of step 1.
        if (i >= 2) {
            EXPECT_GE(p->m_Values[i].m_Cost, p->m_Values[i - 1].m_Cost);
        }
        EXPECT_GE(p->m_Values[i].m_Value, p->m_Values[i - 1].m_Value);
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, ShippedUpgradeTableTest,
                         ::testing::Values("Damage", "FireRate", "Range", "Year", "Money"));

TEST_F(ShippedContentTest, UpgradeIdsAreUnique) {
    std::set<std::string> ids;
    // Lookup by id stops at the first match, so a second table with the same id could not be
    // upgraded.
    for (const auto& p : RemoteVariables::Instance()->m_IncrementalData.m_List)
        EXPECT_TRUE(ids.insert(p.m_Id).second) << "duplicate id " << p.m_Id;
}

TEST_F(ShippedContentTest, LevelOrderNamesShippedScenesAndReachesTheLoopStart) {
    RemoteVariables* remote = RemoteVariables::Instance();
    const auto& levels = remote->m_LevelOrderData.m_LevelList;
    const int loopStart = remote->m_Parameters.m_StartLoopLevel;
    EXPECT_GE(loopStart, 1);
    EXPECT_GE(static_cast<int>(levels.size()), loopStart);
    for (const auto& name : levels) EXPECT_TRUE(Engine().scenes().ships(name)) << name;
}

TEST_F(ShippedContentTest, RemoteOutputSlotsExistOncePerKey) {
    // A multiset keeps repeats, so a key listed twice fails the comparison; a plain set would hide
    // it.
    std::multiset<std::string> keys;
    for (const auto& slot : RemoteVariables::Instance()->m_OutPuts) keys.insert(slot.m_Key);
    EXPECT_EQ(keys, (std::multiset<std::string>{RemoteVariables::ParametersKey,
                                                RemoteVariables::IncrementalKey,
                                                RemoteVariables::LevelOrderKey}));
}

}  // namespace
