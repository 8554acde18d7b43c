#include <gtest/gtest.h>

#include <optional>

#include "core/EventManager.h"
#include "core/Events.h"
#include "support/LogCapture.h"
#include "data/Analytics.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "support/GameFixture.h"

namespace {

using testing_support::LogCapture;
using testing_support::ReadTransactions;
using testing_support::write_file;
using Vantorel::Data::LocalVariables;
using Vantorel::Data::Local::GameData;
using Vantorel::Data::Local::PlayerData;
using Vantorel::Data::Local::ToJson;

constexpr const char* kFreshRecord =
    R"({"m_CurrentLevelIndex":0,"m_FinishHighScore":-1,"m_LevelLoopCount":0,)"
    R"("m_Settings":{"m_IsSoundOn":true,"m_IsHapticOn":true},)"
    R"("m_Currencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},)"
    R"("m_InGameCurrencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},)"
    R"("m_IncrementalData":{"m_Data":[]}})";

class PlayerDataTest : public testing_support::GameFixture {
protected:
    PlayerData* Player() { return PlayerData::Instance(); }
    std::filesystem::path SaveFile() const { return DataDir() / "data.json"; }
    std::string SavePathText() const { return DataDir().string() + "/data.json"; }
    std::string ReadSave() const { return rt::read_text_file(SaveFile()).value_or("<missing>"); }
};

TEST_F(PlayerDataTest, NoFileGivesAFreshRecordSavedByteForByte) {
    LogCapture log;
    Player()->LoadData();
    EXPECT_TRUE(
        log.Has(rt::LogLevel::Info, "[PlayerData]  Player Data Can't Load. New Data Created"));
    EXPECT_FALSE(log.HasContaining(rt::LogLevel::Info, "Player Data Loaded"));
    EXPECT_EQ(ToJson(*Player()->m_Data), kFreshRecord);

    Player()->SaveData();
    EXPECT_EQ(PlayerData::SavePath().string(), SavePathText());
    EXPECT_EQ(ReadSave(), kFreshRecord);
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "data.json.tmp"));
}

TEST_F(PlayerDataTest, APartialFileFillsTheRestWithFreshValues) {
    write_file(SaveFile(), R"({"m_CurrentLevelIndex":5})");
    LogCapture log;
    Player()->LoadData();
    EXPECT_TRUE(log.Has(rt::LogLevel::Info, "[PlayerData]  Player Data Loaded " + SavePathText()));
    GameData expected;
    expected.m_CurrentLevelIndex = 5;
    EXPECT_EQ(ToJson(*Player()->m_Data), ToJson(expected));
}

class PlayerDataCorruptTest : public PlayerDataTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayerDataCorruptTest, IsMovedAsideAndAFreshRecordIsUsed) {
    const std::string bytes = GetParam();
    write_file(SaveFile(), bytes);
    LogCapture log;
    Player()->LoadData();

    EXPECT_GE(log.CountAtLeast(rt::LogLevel::Error), 1);
    EXPECT_EQ(ToJson(*Player()->m_Data), kFreshRecord);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(rt::read_text_file(DataDir() / "data.json.corrupt-1"), bytes);

    // A second broken file does not replace the first one kept.
    write_file(SaveFile(), "{{");
    Player()->LoadData();
    EXPECT_EQ(rt::read_text_file(DataDir() / "data.json.corrupt-1"), bytes);
    EXPECT_EQ(rt::read_text_file(DataDir() / "data.json.corrupt-2"),
              std::optional<std::string>("{{"));
}

INSTANTIATE_TEST_SUITE_P(Texts, PlayerDataCorruptTest,
                         ::testing::Values(R"({"m_CurrentLevelIndex":3,)", "garbage", "", "[1,2]",
                                           "\x01\x02 \xff"));

TEST_F(PlayerDataTest, SaveThenLoadKeepsEveryValue) {
    Player()->LoadData();
    GameData& d = *Player()->m_Data;
    d.m_CurrentLevelIndex = 7;
    d.m_FinishHighScore = 300;
    d.m_LevelLoopCount = 2;
    d.m_Settings.m_IsSoundOn = false;
    d.m_Currencies.m_Coin.m_Value = 9000000000;
    d.m_Currencies.m_Coin.m_MaxValue = 12;
    d.m_InGameCurrencies.m_Coin.m_Value = 45;
    d.m_IncrementalData.m_Data.push_back({});
    d.m_IncrementalData.m_Data.back().m_Id = "Damage";
    d.m_IncrementalData.m_Data.back().m_LevelIndex = 4;
    Player()->SaveData();
    const std::string saved = ToJson(*Player()->m_Data);

    Restart();
    Player()->LoadData();
    EXPECT_EQ(ToJson(*Player()->m_Data), saved);
    EXPECT_EQ(Player()->m_Data->m_IncrementalData.m_Data.at(0).m_Id, "Damage");
    EXPECT_EQ(Player()->m_Data->m_Currencies.m_Coin.m_Value, 9000000000);
}

TEST_F(PlayerDataTest, AnOldRecordHandleNoLongerReachesTheSave) {
    Player()->LoadData();
    auto old = Player()->m_Data;
    Player()->SaveData();
    old->m_CurrentLevelIndex = 99;
    Player()->m_Data->m_LevelLoopCount = 1;
    Player()->SaveData();

    GameData expected;
    expected.m_LevelLoopCount = 1;
    EXPECT_EQ(ReadSave(), ToJson(expected));
}

TEST_F(PlayerDataTest, ResetDataSavesAFreshRecord) {
    write_file(SaveFile(), R"({"m_CurrentLevelIndex":5})");
    Player()->LoadData();
    Player()->ResetData();
    EXPECT_EQ(ReadSave(), kFreshRecord);
}

// The wallet with an event bus and a listener for collected money.
class WalletTest : public PlayerDataTest {
protected:
    struct Collected {
        int amount = 0;
        bool effect = false;
        rt::Object* from = nullptr;
    };

    void SetUp() override {
        PlayerDataTest::SetUp();
        rt::Object::create("EventManager")->add_component<Vantorel::Managers::EventManager>();
        Vantorel::Managers::EventManager::StartListening(
            Vantorel::Events::OnCollectMoney,
            Vantorel::Managers::Listener(this, 1, [this](const Vantorel::Managers::EventParams* p) {
                namespace Keys = Vantorel::Events::Keys;
                ASSERT_NE(p, nullptr);
                Collected c;
                if (auto* v = p->Get<std::int32_t>(Keys::Amount)) c.amount = *v;
                if (auto* v = p->Get<bool>(Keys::IsUIEffectActive)) c.effect = *v;
                if (auto* v = p->Get<rt::Ref<rt::Object>>(Keys::UIEffectStartTransform))
                    c.from = v->get();
                m_Collected.push_back(c);
            }));
        Player()->LoadData();
        m_Locals = LocalVariables::Instance();
    }

    std::int64_t InGame() { return Player()->m_Data->m_InGameCurrencies.m_Coin.m_Value; }

    std::vector<Collected> m_Collected;
    LocalVariables* m_Locals = nullptr;
};

TEST_F(WalletTest, InGameCoinWithEffectReportsAtOnceAndLandsOneSecondLater) {
    rt::Object* source = rt::Object::create("Chest");
    const std::int64_t earnedBefore = m_Locals->m_TotalEarnedMoney;
    Player()->IncreaseInGameCoin(10, "chest", true, source);

    ASSERT_EQ(m_Collected.size(), 1u);
    EXPECT_EQ(m_Collected[0].amount, 10);
    EXPECT_TRUE(m_Collected[0].effect);
    EXPECT_EQ(m_Collected[0].from, source);
    auto reports = ReadTransactions(DataDir());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, "ingame_coin");
    EXPECT_EQ(reports[0].amount, 10);
    EXPECT_EQ(reports[0].source, "chest");
    EXPECT_EQ(m_Locals->m_TotalEarnedMoney, earnedBefore + 10);

    // The coin lands in the record current when the effect ends, not the one saved over.
    Player()->SaveData();
    EXPECT_EQ(InGame(), 0);
    Frames(54);
    EXPECT_EQ(InGame(), 0);
    Frames(10);
    EXPECT_EQ(InGame(), 10);
    Frames(120);
    EXPECT_EQ(InGame(), 10);
}

TEST_F(WalletTest, InGameCoinWithoutEffectLandsAtOnce) {
    Player()->IncreaseInGameCoin(4, "pickup", false, nullptr);
    EXPECT_EQ(InGame(), 4);
    ASSERT_EQ(m_Collected.size(), 1u);
    EXPECT_FALSE(m_Collected[0].effect);
    EXPECT_EQ(m_Collected[0].from, nullptr);
}

TEST_F(WalletTest, SpendingInGameCoinCountsAsSpent) {
    Player()->IncreaseInGameCoin(30, "pickup", false, nullptr);
    const std::int64_t spentBefore = m_Locals->m_TotalSpentMoney;
    Player()->DecreaseInGameCoin(12, "gate");
    EXPECT_EQ(InGame(), 18);
    EXPECT_EQ(m_Locals->m_TotalSpentMoney, spentBefore + 12);
    auto reports = ReadTransactions(DataDir());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].type, "ingame_coin");
    EXPECT_EQ(reports[1].amount, -12);
    EXPECT_EQ(reports[1].source, "gate");
}

TEST_F(WalletTest, TransactionsCarryTheLevelAndTheResultingCoinBalance) {
    GameData& d = *Player()->m_Data;
    d.m_CurrentLevelIndex = 4;
    d.m_Currencies.m_Coin.m_Value = 500;
    Player()->IncreaseCoin(50, "shop");
    Player()->DecreaseCoin(20, "upgrade");
    Player()->IncreaseInGameCoin(7, "pickup", false, nullptr);
    Player()->SaveInGameCurrencies();

    auto r = ReadTransactions(DataDir());
    ASSERT_EQ(r.size(), 4u);
    struct Expected {
        const char* type;
        std::int64_t amount;
        std::int64_t balance;
        const char* source;
    };
    const Expected expected[] = {{"coin", 50, 550, "shop"},
                                 {"coin", -20, 530, "upgrade"},
                                 {"ingame_coin", 7, 530, "pickup"},
                                 {"coin", 7, 537, "ingame_coin_save"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].type, expected[i].type);
        EXPECT_EQ(r[i].level, 5);
        EXPECT_EQ(r[i].amount, expected[i].amount);
        EXPECT_EQ(r[i].balance, expected[i].balance);
        EXPECT_EQ(r[i].source, expected[i].source);
    }
    EXPECT_EQ(d.m_Currencies.m_Coin.m_Value, 537);
}

TEST_F(WalletTest, SavingAnEmptyInGameWalletStillReports) {
    Player()->m_Data->m_Currencies.m_Coin.m_Value = 80;
    Player()->SaveInGameCurrencies();
    auto r = ReadTransactions(DataDir());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, "coin");
    EXPECT_EQ(r[0].amount, 0);
    EXPECT_EQ(r[0].balance, 80);
    EXPECT_EQ(r[0].level, 1);
}

}  // namespace
