/*
 * Checks how upgrades are bought: a property is a table of cost and value steps, and a purchase
 * moves its index one step up while coins, saved levels, the upgrade event and the currency report
 * follow. Tests put tables into the remote variables and, where needed, levels into the saved
 * list, call Init so the manager applies them, then set the coins and buy. The fixture holds the
 * manager and the upgrades heard so far, while the coins live in the shared PlayerData record. The
 * last test checks step lookup on a bare property, without a game.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "support/LogCapture.h"
#include "data/Analytics.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"
#include "support/GameFixture.h"

namespace {

using testing_support::LogCapture;
using testing_support::ReadTransactions;
using Vantorel::Data::Local::PlayerData;
using Vantorel::Data::Remote::RemoteVariables;
using Vantorel::IncrementalIdle::IncrementalManager;
using Vantorel::IncrementalIdle::IncrementalProperty;
using Vantorel::IncrementalIdle::IncrementalValue;

using Steps = std::vector<std::pair<std::int64_t, float>>;
using Saved = std::vector<std::pair<std::string, int>>;

// The cost of a step is the price of reaching it, not of leaving it: with kDamage, going from
// index 0 to index 1 costs 100. The level is stored as the index without a range check.
IncrementalProperty MakeProperty(std::string id, const Steps& steps, int level = 0) {
    IncrementalProperty p;
    p.m_Id = std::move(id);
    p.m_CurrentValueIndex = level;
    for (auto [cost, value] : steps) p.m_Values.push_back({cost, value});
    return p;
}

// Going from the first step to the last costs 100 + 250 = 350, the balance two of the tests start
// with.
const Steps kDamage = {{0, 10.0f}, {100, 12.0f}, {250, 15.0f}};

class IncrementalTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The record has to be loaded before a test uses Coins(), which reads through m_Data.
        PlayerData::Instance()->LoadData();
        m_Manager = rt::Object::create("Upgrades")->add_component<IncrementalManager>();
        m_Manager->onPropertyUpgraded.Add([this](const std::string& id, const IncrementalValue& v) {
            m_Upgrades.push_back({id, v.m_Value});
        });
    }

    void UseTables(std::vector<IncrementalProperty> list) {
        RemoteVariables::Instance()->m_IncrementalData.m_List = std::move(list);
    }
    // Replaces the saved levels in memory. Call it before Init, because Init is the step that
    // carries saved levels over to the tables.
    void UseSaved(const Saved& saved) {
        auto& entries = m_Manager->m_PlayerPropertyData();
        entries.clear();
        for (const auto& [id, level] : saved) {
            entries.emplace_back();
            entries.back().m_Id = id;
            entries.back().m_LevelIndex = level;
        }
    }
    Saved ReadSaved() {
        Saved out;
        for (const auto& e : m_Manager->m_PlayerPropertyData())
            out.emplace_back(e.m_Id, e.m_LevelIndex);
        return out;
    }
    // Looked up again on each call, because a purchase saves and a save puts a new record behind
    // m_Data. A reference kept across a purchase could still point at the old record.
    std::int64_t& Coins() { return PlayerData::Instance()->m_Data->m_Currencies.m_Coin.m_Value; }
    IncrementalProperty& Table(size_t i) { return m_Manager->m_IncrementalProperties().at(i); }

    IncrementalManager* m_Manager = nullptr;
    std::vector<std::pair<std::string, float>> m_Upgrades;
};

TEST_F(IncrementalTest, BuysStepByStepUntilTheLastOne) {
    UseTables({MakeProperty("Damage", kDamage)});
    m_Manager->Init();
    IncrementalProperty* damage = m_Manager->GetProperty("Damage");
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->GetCurrentValue()->m_Value, 10.0f);
    EXPECT_EQ(damage->GetNextValue()->m_Cost, 100);

    // 350 pays for exactly both steps: 350 - 100 leaves 250, and 250 - 250 leaves 0.
    Coins() = 350;
    m_Manager->IncrementValue("Damage");
    EXPECT_EQ(damage->GetCurrentValue()->m_Value, 12.0f);
    EXPECT_EQ(damage->GetNextValue()->m_Cost, 250);
    EXPECT_EQ(Coins(), 250);

    m_Manager->IncrementValue("Damage");
    EXPECT_EQ(damage->GetCurrentValue()->m_Value, 15.0f);
    EXPECT_EQ(damage->GetNextValue(), nullptr);
    EXPECT_EQ(Coins(), 0) << "a balance equal to the cost is enough";

    // The capture starts after the two purchases, so the message can only come from the third
    // attempt, which has plenty of coins but no step left.
    LogCapture log;
    Coins() = 1000;
    m_Manager->IncrementValue("Damage");
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Info, "Max Level (Damage)"));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(damage->m_CurrentValueIndex, 2);

    // The listener heard the value reached by each purchase, and nothing for the refused third
    // attempt. Comparing floats exactly works because the values are whole numbers taken from the
    // table without arithmetic.
    EXPECT_EQ(m_Upgrades,
              (std::vector<std::pair<std::string, float>>{{"Damage", 12.0f}, {"Damage", 15.0f}}));
    EXPECT_EQ(ReadSaved(), (Saved{{"Damage", 2}}));
    // Spending is reported as a negative amount together with the balance after it: 350 - 100 =
    // 250 for the first purchase.
    auto reports = ReadTransactions(DataDir());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].type, "coin");
    EXPECT_EQ(reports[0].amount, -100);
    EXPECT_EQ(reports[0].balance, 250);
    EXPECT_EQ(reports[0].source, "incremental_Damage_payout");
    EXPECT_EQ(reports[1].amount, -250);
}

// A bought upgrade is in the save file at once, not at the next periodic save.
TEST_F(IncrementalTest, APurchaseIsSavedAtOnce) {
    UseTables({MakeProperty("Damage", kDamage)});
    m_Manager->Init();
    Coins() = 150;
    m_Manager->IncrementValue("Damage");
    // The test reads the file itself and never calls SaveData, so the purchase must have written
    // it: 150 - 100 = 50 coins and level index 1.
    auto text = rt::read_text_file(PlayerData::SavePath());
    ASSERT_TRUE(text) << "no save file after the purchase";
    const rt::Json saved = rt::parse_json(*text);
    EXPECT_EQ(saved["m_Currencies"]["m_Coin"]["m_Value"], 50);
    EXPECT_EQ(saved["m_IncrementalData"]["m_Data"][0]["m_LevelIndex"], 1);
}

// A price below 0 set after the remote tables were checked is still never sold: it would pay
// the player (and the lowest one overflows the balance).
TEST_F(IncrementalTest, APriceBelowZeroIsNotSold) {
    // With 10 coins, a price of -100 would leave 110. Subtracting the lowest 64-bit value has no
    // result that fits at all.
    for (std::int64_t price : {std::int64_t{-100}, std::numeric_limits<std::int64_t>::min()}) {
        UseTables({MakeProperty("Range", {{0, 1.0f}, {price, 2.0f}})});
        m_Manager->Init();
        Coins() = 10;
        LogCapture log;
        m_Manager->IncrementValue("Range");
        EXPECT_EQ(Coins(), 10) << price;
        EXPECT_EQ(Table(0).m_CurrentValueIndex, 0) << price;
        EXPECT_TRUE(log.HasContaining(rt::LogLevel::Error, "below 0")) << price;
    }
    // The list is not cleared between the two prices, so one check at the end covers both.
    EXPECT_TRUE(m_Upgrades.empty());
}

// A saved level of the highest 32-bit value has no level number (the buttons show level + 1):
// it is brought one below, so the next step and the shown level stay in range.
TEST_F(IncrementalTest, TheHighestSavedLevelIsBroughtIntoRange) {
    UseTables({MakeProperty("Damage", kDamage)});
    UseSaved({{"Damage", std::numeric_limits<std::int32_t>::max()}});
    // The capture has to exist before Init, which is where the saved level is corrected and the
    // warning logged.
    LogCapture log;
    m_Manager->Init();
    // The index becomes 2147483646, so index + 1 still fits in 32 bits. It is not cut down to the
    // table's length: lookups past the end read the last step, hence 15 below.
    EXPECT_EQ(Table(0).m_CurrentValueIndex, std::numeric_limits<std::int32_t>::max() - 1);
    EXPECT_EQ(Table(0).GetNextValue(), nullptr);
    EXPECT_EQ(Table(0).GetCurrentValue()->m_Value, 15.0f);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Damage saved level", "2147483647"}), 1);
}

// One purchase attempt: the coins held, the price of the next step, and whether the purchase
// should go through.
struct AffordCase {
    std::int64_t balance;
    std::int64_t cost;
    bool bought;
};

// GoogleTest finds this function by its name and argument type, and uses it to show the case in
// failure messages instead of raw bytes.
void PrintTo(const AffordCase& c, std::ostream* os) {
    *os << "balance " << c.balance << ", cost " << c.cost;
}

class IncrementalAffordTest : public IncrementalTest,
                              public ::testing::WithParamInterface<AffordCase> {};

// A refused purchase must leave index, coins, events and reports untouched, and a successful one
// must change each of them exactly once.
TEST_P(IncrementalAffordTest, BuysOnlyWhatTheBalanceCovers) {
    const AffordCase c = GetParam();
    UseTables({MakeProperty("Range", {{0, 1.0f}, {c.cost, 2.0f}})});
    m_Manager->Init();
    Coins() = c.balance;
    LogCapture log;
    m_Manager->IncrementValue("Range");

    EXPECT_EQ(Table(0).m_CurrentValueIndex, c.bought ? 1 : 0);
    EXPECT_EQ(Coins(), c.bought ? c.balance - c.cost : c.balance);
    EXPECT_EQ(log.HasContaining(rt::LogLevel::Info, "Insufficient Coin (Range)"), !c.bought);
    EXPECT_EQ(m_Upgrades.size(), c.bought ? 1u : 0u);
    EXPECT_EQ(ReadTransactions(DataDir()).size(), c.bought ? 1u : 0u);
}

// The small pairs test both sides of the exact balance. 16777217 is the first whole number a float
// cannot hold, so a comparison in float would see 16777216 as enough. The last pair differs by one
// at a size where a double cannot tell the two apart either.
INSTANTIATE_TEST_SUITE_P(
    Balances, IncrementalAffordTest,
    ::testing::Values(AffordCase{99, 100, false}, AffordCase{100, 100, true},
                      AffordCase{0, 1, false}, AffordCase{16777216, 16777217, false},
                      AffordCase{16777217, 16777217, true},
                      AffordCase{9000000000000000000, 9000000000000000001, false}));

// The tables arrive with levels 2 and 1, but with an empty saved list Init sets both to 0 and adds
// a saved entry for each property.
TEST_F(IncrementalTest, InitWithNothingSavedStartsEveryPropertyAtZero) {
    UseTables({MakeProperty("Damage", kDamage, 2), MakeProperty("FireRate", kDamage, 1)});
    m_Manager->Init();
    EXPECT_EQ(ReadSaved(), (Saved{{"Damage", 0}, {"FireRate", 0}}));
    EXPECT_EQ(Table(0).m_CurrentValueIndex, 0);
    EXPECT_EQ(Table(1).m_CurrentValueIndex, 0);
}

// Once the saved list has an entry, a property without one keeps the level from its table. Init
// does not add it to the list; the next purchase, even of another property, writes both levels.
TEST_F(IncrementalTest, APropertyMissingFromTheSaveKeepsItsRemoteLevelUntilTheNextPurchase) {
    UseTables({MakeProperty("Damage", kDamage), MakeProperty("FireRate", kDamage, 1)});
    UseSaved({{"Damage", 1}});
    m_Manager->Init();
    EXPECT_EQ(Table(0).m_CurrentValueIndex, 1);
    EXPECT_EQ(Table(1).m_CurrentValueIndex, 1);
    EXPECT_EQ(ReadSaved(), (Saved{{"Damage", 1}}));

    Coins() = 250;
    m_Manager->IncrementValue("Damage");
    EXPECT_EQ(ReadSaved(), (Saved{{"Damage", 2}, {"FireRate", 1}}));
}

// Index 9 lies past a table of three steps: the value comes from the last step and there is no
// next one, so buying ends at the maximum level without spending.
TEST_F(IncrementalTest, ASavedLevelPastTheTableReadsTheLastStep) {
    UseTables({MakeProperty("Damage", kDamage)});
    UseSaved({{"Damage", 9}});
    m_Manager->Init();
    IncrementalProperty* damage = m_Manager->GetProperty("Damage");
    EXPECT_EQ(damage->GetCurrentValue()->m_Value, 15.0f);
    EXPECT_EQ(damage->GetNextValue(), nullptr);

    Coins() = 1000;
    LogCapture log;
    m_Manager->IncrementValue("Damage");
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Info, "Max Level (Damage)"));
    EXPECT_EQ(Coins(), 1000);
}

// The prices tell the two tables apart: the first one's step costs 100 and leaves 0, while the
// second one's costs 5 and would leave 95.
TEST_F(IncrementalTest, OnlyTheFirstPropertyWithAnIdIsFound) {
    UseTables({MakeProperty("Damage", kDamage), MakeProperty("Damage", {{0, 1.0f}, {5, 2.0f}})});
    m_Manager->Init();
    EXPECT_EQ(m_Manager->GetProperty("Damage"), &Table(0));
    Coins() = 100;
    m_Manager->IncrementValue("Damage");
    EXPECT_EQ(Table(0).m_CurrentValueIndex, 1);
    EXPECT_EQ(Table(1).m_CurrentValueIndex, 0);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(IncrementalTest, AnUnknownIdIsAnErrorAndSpendsNothing) {
    UseTables({MakeProperty("Damage", kDamage)});
    m_Manager->Init();
    Coins() = 500;
    LogCapture log;
    EXPECT_EQ(m_Manager->GetProperty("Speed"), nullptr);
    // Counted before IncrementValue runs, so the single error belongs to the GetProperty call
    // alone.
    EXPECT_EQ(log.Count(rt::LogLevel::Error, "[Upgrades] Property Not Found (Speed)"), 1);

    m_Manager->IncrementValue("Speed");
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(m_Upgrades.empty());
}

// The coins cover both purchases. The fixture's own listener hears two upgrades, which proves that
// the second purchase happened although the removed listener stayed at one.
TEST_F(IncrementalTest, RemovedListenersHearNothing) {
    UseTables({MakeProperty("Damage", kDamage)});
    m_Manager->Init();
    int heard = 0;
    int id = m_Manager->onPropertyUpgraded.Add(
        [&](const std::string&, const IncrementalValue&) { ++heard; });
    Coins() = 350;
    m_Manager->IncrementValue("Damage");
    m_Manager->onPropertyUpgraded.Remove(id);
    m_Manager->IncrementValue("Damage");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(m_Upgrades.size(), 2u);
}

// An index below 0 reads the first step and one past the end reads the last. An empty table has no
// step to fall back on, so lookups give null and IncrementValue returns false.
TEST(IncrementalPropertySteps, StepLookupIsClampedToTheTable) {
    IncrementalProperty p = MakeProperty("Year", kDamage);
    EXPECT_EQ(p.GetValue(-3)->m_Value, 10.0f);
    EXPECT_EQ(p.GetValue(1)->m_Value, 12.0f);
    EXPECT_EQ(p.GetValue(50)->m_Value, 15.0f);
    IncrementalProperty empty = MakeProperty("None", {});
    EXPECT_EQ(empty.GetCurrentValue(), nullptr);
    EXPECT_EQ(empty.GetNextValue(), nullptr);
    EXPECT_FALSE(empty.IncrementValue());
}

}  // namespace
