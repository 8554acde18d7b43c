// The coin, level and settings bars.

#include <cstdint>

#include "ScreenFixture.h"
#include "ui/Bars/CurrencyBar.h"
#include "ui/Bars/LevelBar.h"
#include "ui/Bars/SettingsBar.h"

namespace ui_testing {
namespace {

using Lines = std::vector<std::string>;
using Vantorel::Data::Local::PlayerDataType;
using Vantorel::UI::CurrencyBar;
using Vantorel::UI::LevelBar;
using Vantorel::UI::SettingsBar;

// Builds coin bars with a label of their own and gives direct access to the balances in the
// record. m_Text is the label of the bar made last, so a test with two bars must save the first
// label before making the second.
class CurrencyBarTest : public ScreenFixture {
protected:
    // A bar built inactive and switched on by the test.
    CurrencyBar* MakeBar(PlayerDataType _type, bool _autoUpdate, float _speed) {
        rt::Object* o = rt::Object::create("CoinBar");
        // Inactive while its fields are filled in, so that switching it on already sees the label,
        // data type and speed.
        o->set_active(false);
        m_Text = rt::Object::create("Text", *o)->add_component<rt::TextLabel>();
        auto* bar = o->add_component<CurrencyBar>();
        bar->m_CurrencyText.reset(m_Text);
        bar->m_DataType = _type;
        bar->m_AutoUpdate = _autoUpdate;
        bar->m_IncreaseSpeed = _speed;
        return bar;
    }
    // A reference into the record, so a test sets the balance by assigning to the call.
    std::int64_t& Coins() { return Record().m_Currencies.m_Coin.m_Value; }
    std::int64_t& InGameCoins() { return Record().m_InGameCurrencies.m_Coin.m_Value; }
    // The text after each of the next `_count` frames.
    std::vector<std::string> Texts(int _count) {
        std::vector<std::string> out;
        for (int i = 0; i < _count; ++i) {
            Frames(1);
            out.push_back(m_Text->text);
        }
        return out;
    }

    rt::TextLabel* m_Text = nullptr;
};

TEST_F(CurrencyBarTest, FollowingBarClosesHalfTheGapEachFrameUpAndDown) {
    CurrencyBar* bar = MakeBar(PlayerDataType::TempData, true, 0.5f);
    bar->object().set_active(true);
    InGameCoins() = 100;
    // The rounded value is carried into the next frame: 75 goes to 87.5, shown as 88, then 94, 97,
    // 98.5 as 99, and 99.5 as 100. Were the fraction kept, the sixth value would be about 98.4.
    EXPECT_EQ(Texts(8), (Lines{"50", "75", "88", "94", "97", "99", "100", "100"}));
    InGameCoins() = 40;
    // Going down, halves fall towards the target as well: 55 goes to 47.5, shown as 47, then 43.5
    // as 43. Rounding them up instead would leave the bar stuck at 41, as 40.5 would return to 41.
    EXPECT_EQ(Texts(7), (Lines{"70", "55", "47", "43", "41", "40", "40"}));
    EXPECT_EQ(bar->Currency, 40);
}

TEST_F(CurrencyBarTest, TotalCoinBarFollowsTheBalanceAndSpecificNeverMoves) {
    CurrencyBar* total = MakeBar(PlayerDataType::PersistentData, true, 0.75f);
    total->object().set_active(true);
    // Saved here because the next MakeBar points m_Text at the second bar's label.
    rt::TextLabel* totalText = m_Text;
    CurrencyBar* specific = MakeBar(PlayerDataType::Specific, true, 0.5f);
    m_Text->text = "given";
    specific->object().set_active(true);
    Coins() = 20;
    // Differs from the total on purpose, so a bar reading the wrong balance would show it.
    InGameCoins() = 999;
    Frames(10);
    EXPECT_EQ(totalText->text, "20");
    EXPECT_EQ(m_Text->text, "given");
}

TEST_F(CurrencyBarTest, BarThatDoesNotFollowShowsTheBalanceWhenEnabled) {
    // Set before the bar is switched on, because a bar that does not follow takes its balance at
    // that moment; the later change to 5 must leave the text alone.
    Coins() = 1234;
    CurrencyBar* bar = MakeBar(PlayerDataType::PersistentData, false, 0.5f);
    bar->object().set_active(true);
    EXPECT_EQ(bar->Currency, 1234);
    EXPECT_EQ(m_Text->text, "1234");
    Coins() = 5;
    Frames(5);
    EXPECT_EQ(m_Text->text, "1234");
}

TEST_F(CurrencyBarTest, CountRoutineReachesTheTargetAtOneAndEndsAtOnePointOne) {
    // With speed 2, t is twice the elapsed time: 15 frames are 0.25 s, so t is 0.5 and the text is
    // halfway, at 1250. After 30 frames t is 1 and the target is reached.
    CurrencyBar* bar = MakeBar(PlayerDataType::Specific, false, 2.0f);
    bar->object().set_active(true);
    Frames(1);  // counts start inside a frame, as in the game
    bar->UpdateCurrency(1000, 1500);
    EXPECT_EQ(m_Text->text, "1000") << "the first step runs at once";
    Frames(15);
    EXPECT_EQ(m_Text->text, "1250");
    Frames(15);
    EXPECT_EQ(m_Text->text, "1500");
    // From here on only the last write shows whether the routine still runs.
    m_Text->text = "";
    Frames(2);
    // After 32 frames t is about 1.07, which unlimited would give 1533; the text has to hold at
    // the target until the routine ends.
    EXPECT_EQ(m_Text->text, "1500") << "still counting";
    m_Text->text = "";
    Frames(1);  // frame 33: t reaches 1.1 after 0.55 s
    EXPECT_EQ(m_Text->text, "1500");
    // Cleared once more, so that a write by a routine still running would show up.
    m_Text->text = "";
    Frames(3);
    EXPECT_EQ(m_Text->text, "") << "ended";
    EXPECT_EQ(bar->Currency, 0) << "only the text moves";
}

TEST_F(CurrencyBarTest, PlainTextIsTheLow32BitsAndPrettyTextIsShort) {
    CurrencyBar* bar = MakeBar(PlayerDataType::Specific, false, 1.0f);
    // Plain text keeps the low 32 bits read as a signed number: 2^32 + 5 leaves 5, and 2^31 sets
    // just the sign bit, giving -2147483648.
    const std::vector<std::pair<std::int64_t, std::string>> plain{
        {1500, "1500"},
        {(std::int64_t{1} << 32) + 5, "5"},
        {std::int64_t{1} << 31, "-2147483648"},
        {-7, "-7"}};
    for (const auto& [value, text] : plain) {
        bar->SetCurrencyText(value);
        EXPECT_EQ(m_Text->text, text) << value;
    }
    // The flag is set between calls, and the next SetCurrencyText already uses the short form.
    bar->m_PrettyValue = true;
    bar->SetCurrencyText(1500);
    EXPECT_EQ(m_Text->text, "1.5K");
    bar->SetCurrencyText(2500000);
    EXPECT_EQ(m_Text->text, "2.5M");
}

TEST_F(ScreenFixture, LevelBarShowsTheLevelNumberWhenEnabled) {
    // The stored index counts from zero and the text from one, so 2 is shown as Level 3.
    Record().m_CurrentLevelIndex = 2;
    rt::Object* o = rt::Object::create("LevelBar");
    o->set_active(false);
    auto* bar = o->add_component<LevelBar>();
    bar->m_LevelText.reset(o->add_component<rt::TextLabel>());
    o->set_active(true);
    EXPECT_EQ(bar->m_LevelText->text, "Level 3");
    Record().m_CurrentLevelIndex = 9;
    // Switched off and on again because the label is checked for its refresh on enabling.
    o->set_active(false);
    o->set_active(true);
    EXPECT_EQ(bar->m_LevelText->text, "Level 10");
}

// A settings bar with its two fold animations replaced by counted players. The two icons mark a
// setting that is off, so they are active exactly when the setting is false.
class SettingsBarTest : public ScreenFixture {
protected:
    SettingsBarTest() {
        rt::Object* o = rt::Object::create("SettingsBar");
        m_Haptic = rt::Object::create("HapticOff", *o);
        m_Sound = rt::Object::create("SoundOff", *o);
        m_FoldOut = MakePlayer("FoldOut", o);
        m_FoldIn = MakePlayer("FoldIn", o);
        m_Bar = o->add_component<SettingsBar>();
        m_Bar->m_ShowFeedback.reset(m_FoldOut.player);
        m_Bar->m_HideFeedback.reset(m_FoldIn.player);
        m_Bar->m_HapticDisableIcon.reset(m_Haptic);
        m_Bar->m_SoundDisableIcon.reset(m_Sound);
    }
    SettingsBar* m_Bar = nullptr;
    rt::Object* m_Haptic = nullptr;
    rt::Object* m_Sound = nullptr;
    CountedPlayer m_FoldOut, m_FoldIn;
};

TEST_F(SettingsBarTest, FoldOutThenInReportsOnThenOff) {
    Record().m_CurrentLevelIndex = 0;
    EXPECT_FALSE(m_Bar->Shown);
    // One button does both: the first press plays the fold-out, the second the fold-in, and Shown
    // changes with each press.
    m_Bar->OnClickBtn();
    EXPECT_EQ(m_FoldOut.Plays(), 1);
    EXPECT_EQ(m_FoldIn.Plays(), 0);
    EXPECT_TRUE(m_Bar->Shown);
    m_Bar->OnClickBtn();
    EXPECT_EQ(m_FoldIn.Plays(), 1);
    EXPECT_FALSE(m_Bar->Shown);
    EXPECT_EQ(DesignEvents(), (Lines{"btn_settingson_tapped@1", "btn_settingsoff_tapped@1"}));
}

TEST_F(SettingsBarTest, SwitchesFlipTheSettingsAndTheIconsFollowInOnePhysicsStep) {
    // Lets a physics step run first, so the icons reflect the settings, which both start as on.
    Frames(2);
    EXPECT_FALSE(m_Haptic->active_self());
    EXPECT_FALSE(m_Sound->active_self());
    m_Bar->OnClickBtnHaptic();
    m_Bar->OnClickBtnSound();
    // The second press undoes the first, so sound ends on while haptics, pressed once, ends off.
    // The events still report all three presses, each named after the state it led to.
    m_Bar->OnClickBtnSound();
    EXPECT_FALSE(Record().m_Settings.m_IsHapticOn);
    EXPECT_TRUE(Record().m_Settings.m_IsSoundOn);
    EXPECT_EQ(DesignEvents(),
              (Lines{"btn_hapticoff_tapped@1", "btn_soundoff_tapped@1", "btn_soundon_tapped@1"}));
    Frames(2);  // at 1/60 s a frame, a 0.02 s physics step runs within two frames
    EXPECT_TRUE(m_Haptic->active_self());
    EXPECT_FALSE(m_Sound->active_self());

    // Whoever changes the settings (the low-memory handler turns both off).
    Record().m_Settings.m_IsHapticOn = true;
    Record().m_Settings.m_IsSoundOn = false;
    // No button was pressed for this change, so the icons can follow only if the bar reads the
    // record itself.
    Frames(2);
    EXPECT_FALSE(m_Haptic->active_self());
    EXPECT_TRUE(m_Sound->active_self());
}

}  // namespace
}  // namespace ui_testing
