/*
 * Checks how the player record is loaded from and saved to data.json, and how the wallet built on
 * it changes. Loading must end with a usable record whatever lies at the path: a file that cannot
 * be read as a record is moved aside, one with single bad fields is copied aside and the rest
 * kept. Saving puts a new record behind m_Data, so tests fetch it again after a save. The wallet
 * tests add an event listener and follow one change through balance, collect event, running totals
 * and the currency report.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>

#include <sys/stat.h>

#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Analytics.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using testing_support::ReadTransactions;
using testing_support::write_file;
using Vantorel::Data::LocalVariables;
using Vantorel::Data::Local::GameData;
using Vantorel::Data::Local::PlayerData;
using Vantorel::Data::Local::ToJson;

// Compared as text, so the order of the members and the absence of spaces count too. A field added
// to the record, or a changed default, has to be added here as well. The high score starts at -1,
// not 0.
constexpr const char* kFreshRecord =
    R"({"m_CurrentLevelIndex":0,"m_FinishHighScore":-1,"m_LevelLoopCount":0,)"
    R"("m_Settings":{"m_IsSoundOn":true,"m_IsHapticOn":true},)"
    R"("m_Currencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},)"
    R"("m_InGameCurrencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},)"
    R"("m_IncrementalData":{"m_Data":[]}})";

class PlayerDataTest : public testing_support::GameFixture {
protected:
    PlayerData* Player() { return PlayerData::Instance(); }
    // Built from the data folder rather than taken from PlayerData::SavePath(), so that the first
    // test can check that path against it.
    std::filesystem::path SaveFile() const { return DataDir() / "data.json"; }
    std::string SavePathText() const { return DataDir().string() + "/data.json"; }
    // A missing file turns into readable text, so a comparison fails with a clear message instead
    // of throwing on an empty optional.
    std::string ReadSave() const { return rt::read_text_file(SaveFile()).value_or("<missing>"); }
};

// Loading alone creates the record in memory; the file is checked after SaveData. Both log texts
// carry two spaces after the tag, and Has looks for the whole line.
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
    // Saving writes a temporary file and renames it to data.json, so nothing with the .tmp name
    // may remain after a completed save.
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "data.json.tmp"));
}

TEST_F(PlayerDataTest, APartialFileFillsTheRestWithFreshValues) {
    write_file(SaveFile(), R"({"m_CurrentLevelIndex":5})");
    LogCapture log;
    Player()->LoadData();
    EXPECT_TRUE(log.Has(rt::LogLevel::Info, "[PlayerData]  Player Data Loaded " + SavePathText()));
    // A default GameData stands for the fresh values, so this test needs no change when a field is
    // added.
    GameData expected;
    expected.m_CurrentLevelIndex = 5;
    EXPECT_EQ(ToJson(*Player()->m_Data), ToJson(expected));
}

class PlayerDataCorruptTest : public PlayerDataTest,
                              public ::testing::WithParamInterface<const char*> {};

// Covers texts that cannot be used as a record at all: nothing is kept from them, the file is
// moved so that data.json is gone, and its bytes survive under a numbered name.
TEST_P(PlayerDataCorruptTest, IsMovedAsideAndAFreshRecordIsUsed) {
    const std::string bytes = GetParam();
    write_file(SaveFile(), bytes);
    LogCapture log;
    Player()->LoadData();

    // The number and wording of errors may differ between the texts, so one error or more is
    // enough here.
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

// The first text breaks off inside the object, although its level index is complete; it still
// counts for nothing. "[1,2]" is valid JSON but an array where an object is needed. The test turns
// these pointers into strings, which end at the first zero byte, so a text added here must not
// contain one.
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
    d.m_Settings.m_IsHapticOn = false;
    // Too large for 32 bits, so a balance narrowed on its way to the file or back would show.
    d.m_Currencies.m_Coin.m_Value = 9000000000;
    d.m_Currencies.m_Coin.m_MaxValue = 12;
    // A negative balance is a legal value and has to come back unchanged.
    d.m_InGameCurrencies.m_Coin.m_Value = -45;
    d.m_InGameCurrencies.m_Coin.m_MaxValue = 3;
    d.m_IncrementalData.m_Data.push_back({});
    d.m_IncrementalData.m_Data.back().m_Id = "Damage";
    d.m_IncrementalData.m_Data.back().m_LevelIndex = 4;
    d.m_IncrementalData.m_Data.push_back({});
    d.m_IncrementalData.m_Data.back().m_Id = "Range";
    d.m_IncrementalData.m_Data.back().m_LevelIndex = 1;
    Player()->SaveData();
    // Every field differs from a fresh record, so one missing from the file shows here.
    const std::string expected =
        R"({"m_CurrentLevelIndex":7,"m_FinishHighScore":300,"m_LevelLoopCount":2,)"
        R"("m_Settings":{"m_IsSoundOn":false,"m_IsHapticOn":false},)"
        R"("m_Currencies":{"m_Coin":{"m_Value":9000000000,"m_MaxValue":12}},)"
        R"("m_InGameCurrencies":{"m_Coin":{"m_Value":-45,"m_MaxValue":3}},)"
        R"("m_IncrementalData":{"m_Data":[{"m_Id":"Damage","m_LevelIndex":4},)"
        R"({"m_Id":"Range","m_LevelIndex":1}]}})";
    EXPECT_EQ(ReadSave(), expected);

    // After the restart the record is loaded from the file again, so the checks below do not just
    // see values left in memory. The reference d belongs to the time before it and is not used
    // again.
    Restart();
    Player()->LoadData();
    const GameData& r = *Player()->m_Data;
    EXPECT_EQ(r.m_CurrentLevelIndex, 7);
    EXPECT_EQ(r.m_FinishHighScore, 300);
    EXPECT_EQ(r.m_LevelLoopCount, 2);
    EXPECT_FALSE(r.m_Settings.m_IsSoundOn);
    EXPECT_FALSE(r.m_Settings.m_IsHapticOn);
    EXPECT_EQ(r.m_Currencies.m_Coin.m_Value, 9000000000);
    EXPECT_EQ(r.m_Currencies.m_Coin.m_MaxValue, 12);
    EXPECT_EQ(r.m_InGameCurrencies.m_Coin.m_Value, -45);
    EXPECT_EQ(r.m_InGameCurrencies.m_Coin.m_MaxValue, 3);
    ASSERT_EQ(r.m_IncrementalData.m_Data.size(), 2u);
    EXPECT_EQ(r.m_IncrementalData.m_Data[0].m_Id, "Damage");
    EXPECT_EQ(r.m_IncrementalData.m_Data[0].m_LevelIndex, 4);
    EXPECT_EQ(r.m_IncrementalData.m_Data[1].m_Id, "Range");
    EXPECT_EQ(r.m_IncrementalData.m_Data[1].m_LevelIndex, 1);
}

// Nesting deeper than any record needs, inside a member and followed by another member.
std::string DeepSave(int depth) {
    // A depth of 2 gives {"m_CurrentLevelIndex":3,"m_Settings":[[]],"m_LevelLoopCount":1}. The
    // brackets balance, so the text is well formed and depth is the one reason to refuse it.
    return R"({"m_CurrentLevelIndex":3,"m_Settings":)" + std::string(depth, '[') +
           std::string(depth, ']') + R"(,"m_LevelLoopCount":1})";
}

// At 100000 levels a reader that calls itself for each bracket could run out of stack. The whole
// file is refused: the level index of 3, which stands before the nesting, is not kept.
TEST_F(PlayerDataTest, DeeplyNestedFileIsMovedAsideAndAFreshRecordIsUsed) {
    const std::string bytes = DeepSave(100000);
    write_file(SaveFile(), bytes);
    LogCapture log;
    Player()->LoadData();
    EXPECT_EQ(ToJson(*Player()->m_Data), kFreshRecord);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(rt::read_text_file(DataDir() / "data.json.corrupt-1"), bytes);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {SavePathText(), "nested deeper"}), 1);
}

TEST_F(PlayerDataTest, SaveThatIsNoRegularFileIsMovedAsideWithoutBlocking) {
    struct Case {
        const char* label;
        bool folder;  // else a named pipe, which would block a plain open for reading
        const char* said;
    };
    // The two cases share one test body, and each expects its own wording in the error.
    for (const Case& c :
         {Case{"pipe", false, "is not a regular file"}, Case{"folder", true, "is a directory"}}) {
        SCOPED_TRACE(c.label);
        // Emptying the folder lets the second case start from corrupt-1 again.
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        // Putting a file below data.json makes data.json itself a folder. The other case creates a
        // named pipe, where a plain open for reading waits until someone opens it for writing, so
        // a wrong loader would hang here rather than fail.
        if (c.folder)
            write_file(SaveFile() / "inside.txt", "x");
        else
            ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0);
        LogCapture log;
        Player()->LoadData();
        EXPECT_EQ(ToJson(*Player()->m_Data), kFreshRecord);
        EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {SavePathText(), c.said}), 1);
        const auto kept = DataDir() / "data.json.corrupt-1";
        // What was kept is still a folder or a pipe, so it was moved as it is and not read and
        // copied.
        EXPECT_EQ(std::filesystem::is_directory(kept), c.folder);
        EXPECT_EQ(std::filesystem::is_fifo(kept), !c.folder);
        // The path has to be free again: a temporary file cannot be renamed over a folder.
        Player()->SaveData();
        EXPECT_EQ(ReadSave(), kFreshRecord) << "the next save can write its file";
    }
}

// A file that parses but holds values its fields cannot take: what did decode is kept, and a
// copy of the file is put aside before the next save overwrites it.
struct BadFieldCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from the other labels.
    const char* label;
    const char* text;
    const char* field;     // named in the error
    const char* expected;  // the fields that must have been kept (the rest fresh)
};

class PlayerDataBadFieldTest : public PlayerDataTest,
                               public ::testing::WithParamInterface<BadFieldCase> {};

// Unlike a file that does not parse, this one stays in place and is copied, because most of its
// content is still in use as the loaded record.
TEST_P(PlayerDataBadFieldTest, KeepsWhatDecodedAndACopyOfTheFile) {
    const BadFieldCase& c = GetParam();
    write_file(SaveFile(), c.text);
    LogCapture log;
    Player()->LoadData();
    // The expected text is decoded into a record first, so fields it leaves out take their fresh
    // values and a case names only what was kept.
    EXPECT_EQ(ToJson(*Player()->m_Data),
              ToJson(Vantorel::Data::Local::FromJson<GameData>(c.expected).value()));
    const auto copy = DataDir() / "data.json.corrupt-1";
    EXPECT_EQ(rt::read_text_file(copy), c.text);
    EXPECT_EQ(rt::read_text_file(SaveFile()), c.text) << "the file itself waits for the next save";
    // One error line must name the save file, the copy and the field, so that a single log line is
    // enough to find both files.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {SavePathText(), copy.string(), c.field}),
              1);
    // The load still counts as a success, unlike with a corrupt file, where a new record is made.
    EXPECT_TRUE(log.Has(rt::LogLevel::Info, "[PlayerData]  Player Data Loaded " + SavePathText()));

    // A second boot before any save keeps no second copy; the save then writes what decoded.
    Player()->LoadData();
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "data.json.corrupt-2"));
    // After this save the refused value is gone from data.json, and the copy is the one place that
    // still has it.
    Player()->SaveData();
    EXPECT_EQ(ReadSave(), ToJson(*Player()->m_Data));
    EXPECT_EQ(rt::read_text_file(copy), c.text);
}

// The index cases cover text, a number far too large, a fraction, 2^63 (one past the signed 64-bit
// range), a negative and 2147483647, which leaves no 32-bit room for the level number one above
// it. The last two cases show that a bad nested value costs only itself: the maximum of 7 beside
// the coins stays, and so do the id "Damage" and the entry after it.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlayerDataBadFieldTest,
    ::testing::Values(
        BadFieldCase{"IndexAsText", R"({"m_CurrentLevelIndex":"7","m_LevelLoopCount":2})",
                     "m_CurrentLevelIndex", R"({"m_LevelLoopCount":2})"},
        BadFieldCase{"IndexHuge", R"({"m_CurrentLevelIndex":1e308,"m_FinishHighScore":4})",
                     "m_CurrentLevelIndex", R"({"m_FinishHighScore":4})"},
        BadFieldCase{"IndexNotWhole", R"({"m_CurrentLevelIndex":5.5,"m_LevelLoopCount":1})",
                     "m_CurrentLevelIndex", R"({"m_LevelLoopCount":1})"},
        BadFieldCase{"IndexTwoToThe63",
                     R"({"m_CurrentLevelIndex":9223372036854775808,"m_LevelLoopCount":1})",
                     "m_CurrentLevelIndex", R"({"m_LevelLoopCount":1})"},
        BadFieldCase{"IndexNegative", R"({"m_CurrentLevelIndex":-5,"m_LevelLoopCount":2})",
                     "m_CurrentLevelIndex", R"({"m_LevelLoopCount":2})"},
        BadFieldCase{"IndexPastTheLast", R"({"m_CurrentLevelIndex":2147483647})",
                     "m_CurrentLevelIndex", R"({})"},
        BadFieldCase{"LoopCountNegative", R"({"m_CurrentLevelIndex":3,"m_LevelLoopCount":-1})",
                     "m_LevelLoopCount", R"({"m_CurrentLevelIndex":3})"},
        BadFieldCase{"CoinsAsText",
                     R"({"m_CurrentLevelIndex":4,)"
                     R"("m_Currencies":{"m_Coin":{"m_Value":"120","m_MaxValue":7}}})",
                     "m_Value",
                     R"({"m_CurrentLevelIndex":4,"m_Currencies":{"m_Coin":{"m_MaxValue":7}}})"},
        BadFieldCase{"UpgradeLevelAsText",
                     R"({"m_IncrementalData":{"m_Data":[{"m_Id":"Damage","m_LevelIndex":"2"},)"
                     R"({"m_Id":"Range","m_LevelIndex":1}]}})",
                     "m_LevelIndex",
                     R"({"m_IncrementalData":{"m_Data":[{"m_Id":"Damage"},)"
                     R"({"m_Id":"Range","m_LevelIndex":1}]}})"}),
    [](const auto& info) { return std::string(info.param.label); });

// A save leaves the old handle with a record of its own. The 99 written through it must not reach
// the file, while the loop count written through the current m_Data must.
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

// A kill between writing the temporary file and renaming it leaves that file; the next save
// would overwrite it unread, so loading says so and keeps it aside.
TEST_F(PlayerDataTest, ALeftoverTemporaryFileIsNamedAndKeptAside) {
    write_file(SaveFile(), R"({"m_CurrentLevelIndex":4})");
    const std::string leftover = R"({"m_CurrentLevelIndex":5})";
    write_file(DataDir() / "data.json.tmp", leftover);
    const auto now = std::filesystem::file_time_type::clock::now();
    // Dating the save file an hour back makes the temporary file clearly newer, even where file
    // times are coarse and both were written in the same instant.
    std::filesystem::last_write_time(SaveFile(), now - std::chrono::hours(1));
    LogCapture log;
    Player()->LoadData();
    EXPECT_EQ(Player()->m_Data->m_CurrentLevelIndex, 4) << "the save file is what is loaded";
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning,
                                  {"data.json.tmp", "newer than the save file", "kept as"}),
              1);
    // The leftover is moved, not copied, so its name is free for the next save while its text
    // stays under the numbered name.
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "data.json.tmp"));
    EXPECT_EQ(rt::read_text_file(DataDir() / "data.json.tmp.corrupt-1"), leftover);
    Player()->SaveData();
    EXPECT_EQ(rt::read_text_file(DataDir() / "data.json.tmp.corrupt-1"), leftover)
        << "the next save leaves the kept file alone";
}

TEST_F(PlayerDataTest, ResetDataSavesAFreshRecord) {
    write_file(SaveFile(), R"({"m_CurrentLevelIndex":5})");
    Player()->LoadData();
    // No SaveData call follows, so the reset itself has to write the file; the level index of 5
    // must be gone from it.
    Player()->ResetData();
    EXPECT_EQ(ReadSave(), kFreshRecord);
}

// The wallet with an event bus and a listener for collected money.
class WalletTest : public PlayerDataTest {
protected:
    // What one collect event carried. The defaults remain for a key the event does not have.
    struct Collected {
        int amount = 0;
        bool effect = false;
        rt::Object* from = nullptr;
    };

    // The event manager is created before the listener is added, and the record is loaded before a
    // test touches the wallet. The listener only notes what it hears, so tests can check events
    // after the call that sent them.
    void SetUp() override {
        PlayerDataTest::SetUp();
        rt::Object::create("EventManager")->add_component<Vantorel::Managers::EventManager>();
        Vantorel::Managers::EventManager::StartListening(
            Vantorel::Events::OnCollectMoney,
            Vantorel::Managers::Listener(this, 1, [this](const Vantorel::Managers::EventParams* p) {
                namespace Keys = Vantorel::Events::Keys;
                // A failed ASSERT leaves just this lambda, not the test, so the size checks on
                // m_Collected catch the missing entry.
                ASSERT_NE(p, nullptr);
                Collected c;
                // Get gives null when there is no such value, so each field is copied only if
                // found. The event carries the amount in 32 bits, although balances have 64.
                if (auto* v = p->Get<std::int32_t>(Keys::Amount)) c.amount = *v;
                if (auto* v = p->Get<bool>(Keys::IsUIEffectActive)) c.effect = *v;
                if (auto* v = p->Get<rt::Ref<rt::Object>>(Keys::UIEffectStartTransform))
                    c.from = v->get();
                m_Collected.push_back(c);
            }));
        Player()->LoadData();
        m_Locals = LocalVariables::Instance();
    }

    // Returns a copy read through the current m_Data, so the answer stays right after a save has
    // replaced the record.
    std::int64_t InGame() { return Player()->m_Data->m_InGameCurrencies.m_Coin.m_Value; }

    std::vector<Collected> m_Collected;
    LocalVariables* m_Locals = nullptr;
};

TEST_F(WalletTest, InGameCoinWithEffectReportsAtOnceAndLandsOneSecondLater) {
    rt::Object* source = rt::Object::create("Chest");
    // Only the difference is checked later, so the test does not depend on the total the game
    // starts with.
    const std::int64_t earnedBefore = m_Locals->m_TotalEarnedMoney;
    // With the effect on, the event, the report and the earned total happen during this call,
    // while the coin itself is still on its way.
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
    // The coin must land between frame 55 and frame 64 after the call, which leaves some room on
    // both sides of the one-second mark. The further 120 frames show that it is not added a second
    // time.
    Frames(54);
    EXPECT_EQ(InGame(), 0);
    Frames(10);
    EXPECT_EQ(InGame(), 10);
    Frames(120);
    EXPECT_EQ(InGame(), 10);
}

// Without the effect there is nothing to wait for, so the balance changes in the call. The event
// is still sent, marked as having no effect and no starting object.
TEST_F(WalletTest, InGameCoinWithoutEffectLandsAtOnce) {
    Player()->IncreaseInGameCoin(4, "pickup", false, nullptr);
    EXPECT_EQ(InGame(), 4);
    ASSERT_EQ(m_Collected.size(), 1u);
    EXPECT_FALSE(m_Collected[0].effect);
    EXPECT_EQ(m_Collected[0].from, nullptr);
}

TEST_F(WalletTest, SpendingInGameCoinCountsAsSpent) {
    Player()->IncreaseInGameCoin(30, "pickup", false, nullptr);
    // Taken after the income of 30, so the difference comes from the spending alone.
    const std::int64_t spentBefore = m_Locals->m_TotalSpentMoney;
    Player()->DecreaseInGameCoin(12, "gate");
    EXPECT_EQ(InGame(), 18);
    EXPECT_EQ(m_Locals->m_TotalSpentMoney, spentBefore + 12);
    auto reports = ReadTransactions(DataDir());
    // The first report belongs to the income, the second to the spending. A report shows spending
    // as -12, while the spent total grows by a positive 12.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].type, "ingame_coin");
    EXPECT_EQ(reports[1].amount, -12);
    EXPECT_EQ(reports[1].source, "gate");
}

TEST_F(WalletTest, TransactionsCarryTheLevelAndTheResultingCoinBalance) {
    // The reference may be held across the calls below because they change the record in place; a
    // SaveData in between would leave it on the old record.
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
    // The balance column is the coin balance even for in-game coins: 500 + 50 = 550, 550 - 20 =
    // 530, still 530 after the 7 in-game coins, and 537 once those are banked.
    const Expected expected[] = {{"coin", 50, 550, "shop"},
                                 {"coin", -20, 530, "upgrade"},
                                 {"ingame_coin", 7, 530, "pickup"},
                                 {"coin", 7, 537, "ingame_coin_save"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].type, expected[i].type);
        // Reports count levels from 1, so index 4 is written as level 5.
        EXPECT_EQ(r[i].level, 5);
        EXPECT_EQ(r[i].amount, expected[i].amount);
        EXPECT_EQ(r[i].balance, expected[i].balance);
        EXPECT_EQ(r[i].source, expected[i].source);
    }
    EXPECT_EQ(d.m_Currencies.m_Coin.m_Value, 537);
}

// Banking reports even when there is nothing to add: the amount is 0, the balance stays 80, and
// level index 0 appears as level 1.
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

// Balances near the 64-bit limits are held there, never wrapped to the other end.
TEST_F(WalletTest, CoinsSaturateAtTheLimits) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    auto& coins = Player()->m_Data->m_Currencies.m_Coin.m_Value;
    // Adding 100 would end 95 past the highest value, and taking 100 from kMin + 5 would end 95
    // below the lowest; both stop at the limit.
    coins = kMax - 5;
    Player()->IncreaseCoin(100, "test");
    EXPECT_EQ(coins, kMax);
    coins = kMin + 5;
    Player()->DecreaseCoin(100, "test");
    EXPECT_EQ(coins, kMin);
    // The in-game wallet is held in the same way: 1000 more on kMax - 1 gives kMax.
    Player()->m_Data->m_InGameCurrencies.m_Coin.m_Value = kMax - 1;
    Player()->IncreaseInGameCoin(1000, "test", false, {});
    EXPECT_EQ(InGame(), kMax);
    // The wallet still holds kMax, so banking it into a balance with room for only 10 more has to
    // stop at the top.
    coins = kMax - 10;
    Player()->SaveInGameCurrencies();
    EXPECT_EQ(coins, kMax) << "banking the wallet is held at the top too";
}

}  // namespace
