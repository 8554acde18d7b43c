// The upgrade buttons: their looks, texts and purchases, and the gun's upgrade feedbacks.

#include "ScreenFixture.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/LevelManager.h"
#include "support/LogCapture.h"
#include "ui/Upgrades/GunUpgradeFeedbacks.h"
#include "ui/Upgrades/PropertyBtn.h"

namespace ui_testing {
namespace {

using Vantorel::Core::UI::CoreButton;
using Vantorel::IncrementalIdle::IncrementalManager;
using Vantorel::IncrementalIdle::IncrementalProperty;
using Vantorel::UI::IGunUpgradeFeedbacks;

// Stands in for the gun's controller: one counted list per upgrade.
class FakeGun : public rt::Component, public IGunUpgradeFeedbacks {
public:
    std::map<Upgrade, rt::FeedbackPlayer*> lists;
    // Indexing the map adds a null entry for an upgrade without a list, so a test sets up just the
    // players it needs and the others come back as null.
    rt::FeedbackPlayer* GetUpgradeFeedbacks(Upgrade _upgrade) override { return lists[_upgrade]; }
};

// "Damage" at level 0 of three steps costing 1500 and 4000 (values +0.5 and +0.75), and an
// "IncrementalPropertyButton" for it with one object per look and cost display.
class PropertyBtnTest : public ScreenFixture {
protected:
    // The remote list has to be filled before Init, which makes the properties available to
    // GetProperty. The coins are set to 0 last, so each test states its own balance.
    PropertyBtnTest() {
        IncrementalProperty damage;
        damage.m_Id = "Damage";
        // Each pair is a cost and a value, and the index is the level. The next purchase is priced
        // by the entry after the current one: at level 0 the button offers 1500 for +0.5, at level
        // 1 it offers 4000 for +0.75, and level 2 is the last entry, so nothing is left to buy.
        damage.m_Values = {{0, 1.0f}, {1500, 0.5f}, {4000, 0.75f}};
        IncrementalProperty year;
        year.m_Id = "Year";
        year.m_Values = {{0, 1.0f}, {100000, 2.0f}};
        Vantorel::Data::Remote::RemoteVariables::Instance()->m_IncrementalData.m_List = {damage,
                                                                                         year};
        m_Upgrades = rt::Object::create("Upgrades")->add_component<IncrementalManager>();
        m_Upgrades->Init();
        Coins() = 0;
    }

    // The object stays inactive until its id, button and lists are set, so the component does not
    // come up half configured. Looks and texts are filled in by the first frame, so tests run
    // Frames(1) before they read them.
    IncrementalPropertyButton* MakeButton(const std::string& _id) {
        rt::Object* o = rt::Object::create(_id + "Button");
        o->set_active(false);
        auto* btn = o->add_component<IncrementalPropertyButton>();
        btn->m_PropertyId = _id;
        btn->m_Btn.reset(o->add_component<CoreButton>());
        // Makes a list with a single child object. Look relies on this, as it reads element 0 of
        // each list without checking for an empty one.
        auto look = [&](const char* name) {
            return std::vector<rt::Ref<rt::Object>>{rt::Object::create(name, *o)};
        };
        btn->m_ValidStates = look("Valid");
        btn->m_InValidStates = look("Invalid");
        btn->m_MaxStates = look("Max");
        btn->m_FreeStates = look("Free");
        btn->m_ValidCosts = look("ValidCost");
        btn->m_FreeCosts = look("FreeCost");
        btn->m_MaxCosts = look("MaxCost");
        auto text = [&](const char* name) {
            return std::vector<rt::Ref<rt::TextLabel>>{
                rt::Object::create(name, *o)->add_component<rt::TextLabel>()};
        };
        btn->m_CostTexts = text("Cost");
        btn->m_ValueTexts = text("Value");
        btn->m_LevelTexts = text("Level");
        btn->m_PropertyNameTexts = text("Name");
        o->set_active(true);
        return btn;
    }
    // Which looks are up, as "state/cost".
    static std::string Look(const Vantorel::UI::PropertyBtn& _btn) {
        // Names are joined for every object that is up, so two looks active together give a string
        // such as "validinvalid" and fail the comparison. The checks therefore also prove that the
        // other looks are down.
        std::string state, cost;
        for (auto [list, name] : {std::pair{&_btn.m_ValidStates, "valid"},
                                  {&_btn.m_InValidStates, "invalid"},
                                  {&_btn.m_MaxStates, "max"},
                                  {&_btn.m_FreeStates, "free"}})
            if ((*list)[0]->active_self()) state += name;
        for (auto [list, name] : {std::pair{&_btn.m_ValidCosts, "valid"},
                                  {&_btn.m_FreeCosts, "free"},
                                  {&_btn.m_MaxCosts, "max"}})
            if ((*list)[0]->active_self()) cost += name;
        return state + "/" + cost;
    }
    static std::string Text(const std::vector<rt::Ref<rt::TextLabel>>& _labels) {
        return _labels[0]->text;
    }
    // Returns a reference to the stored balance, so a test can assign to it and later read what a
    // purchase left.
    std::int64_t& Coins() { return Record().m_Currencies.m_Coin.m_Value; }

    IncrementalManager* m_Upgrades = nullptr;
};

// The level is written straight into m_CurrentValueIndex, so 2 means the last entry of "Damage".
struct LookCase {
    std::int64_t coins;
    int level;
    std::string look;
    bool interactable;
};

class PropertyBtnLooks : public PropertyBtnTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PropertyBtnLooks, LookAndInteractableFollowTheBalanceAndTheLevel) {
    const LookCase& c = GetParam();
    Coins() = c.coins;
    // Sets the level without buying, before the button exists, so the first refresh already works
    // from the balance and level of the case.
    m_Upgrades->GetProperty("Damage")->m_CurrentValueIndex = c.level;
    IncrementalPropertyButton* btn = MakeButton("Damage");
    Frames(1);
    EXPECT_EQ(Look(*btn), c.look);
    EXPECT_EQ(btn->m_Btn->interactable(), c.interactable);
}

// The price at level 0 is 1500, so 1500 coins are enough and 1499 are one too few; the cost
// display stays "valid" even then, as just the state look changes. At level 2 no balance helps,
// because the maximum comes before the price.
INSTANTIATE_TEST_SUITE_P(Table, PropertyBtnLooks,
                         ::testing::Values(LookCase{1500, 0, "valid/valid", true},  // exactly
                                           LookCase{1499, 0, "invalid/valid", false},
                                           LookCase{4000, 1, "valid/valid", true},
                                           LookCase{1000000, 2, "max/max", false}));

TEST_F(PropertyBtnTest, TextsShowCostValueAndTheLevelReached) {
    IncrementalPropertyButton* btn = MakeButton("Damage");
    Frames(1);
    EXPECT_EQ(Text(btn->m_CostTexts), "1500");
    EXPECT_EQ(Text(btn->m_ValueTexts), "+0.5");
    // The label shows the index plus one, so level 0 reads "LV 1" and the first purchase turns it
    // into "LV 2".
    EXPECT_EQ(Text(btn->m_LevelTexts), "LV 1");
    EXPECT_EQ(Text(btn->m_PropertyNameTexts), "") << "nothing writes the name";
    btn->m_PrettyValue = true;
    // Changing the flag does not redraw by itself in this test, so the refresh is called directly.
    // 1500 is then shortened to 1.5 thousand.
    btn->UpdateState();
    EXPECT_EQ(Text(btn->m_CostTexts), "1.5K");
}

TEST_F(PropertyBtnTest, TapBuysTheNextLevelAndMaxedOutKeepsTheLastTexts) {
    // Enough for both steps with some left over: 6000 - 1500 = 4500, then 4500 - 4000 = 500.
    Coins() = 6000;
    IncrementalPropertyButton* btn = MakeButton("Damage");
    Frames(1);
    btn->OnClick();
    EXPECT_EQ(m_Upgrades->GetProperty("Damage")->m_CurrentValueIndex, 1);
    EXPECT_EQ(Coins(), 4500);
    EXPECT_EQ(Text(btn->m_CostTexts), "4000") << "refreshed after the purchase";
    EXPECT_EQ(Text(btn->m_LevelTexts), "LV 2");

    // This purchase reaches the last entry. There is no following entry to take a price or value
    // from, so the texts stay as the previous refresh wrote them while the look changes to the
    // maximum.
    btn->OnClick();
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Look(*btn), "max/max");
    EXPECT_FALSE(btn->m_Btn->interactable());
    EXPECT_EQ(Text(btn->m_CostTexts), "4000") << "texts keep the last priced level";
    EXPECT_EQ(Text(btn->m_ValueTexts), "+0.75");
    // The number after "@" is the game level, not the upgrade level, so it is 1 for both purchases
    // although the upgrade moved from 0 to 1 and then to 2.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"upgrade_Damage@1", "upgrade_Damage@1"}));

    testing_support::LogCapture log;
    // Calls the purchase directly with true, which reports under the "rw_" name. At the last level
    // it logs the refusal and leaves the coins alone, but the report is still sent.
    btn->IncrementValue(true);
    EXPECT_TRUE(log.Has(rt::LogLevel::Info, "Max Level (Damage)"));
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(DesignEvents().back(), "rw_upgrade_Damage@1") << "reported even so";
}

TEST_F(PropertyBtnTest, YearTapPlaysTheEvolveListEvenWhenThePurchaseFails) {
    rt::Object* runner = rt::Object::create("Runner");
    // The gun hangs below the runner and the level manager points at the runner; the button gets
    // to the feedback lists along that path, without a direct link to the gun.
    rt::Object* gunObject = rt::Object::create("Gun", *runner);
    auto* gun = gunObject->add_component<FakeGun>();
    CountedPlayer evolve = MakePlayer("Evolve");
    // A second list is present so that the test can tell the choice made by the "Year" id from
    // simply playing whatever the gun has.
    CountedPlayer damage = MakePlayer("Damage");
    gun->lists[IGunUpgradeFeedbacks::Upgrade::Evolve] = evolve.player;
    gun->lists[IGunUpgradeFeedbacks::Upgrade::Damage] = damage.player;
    auto* level = rt::Object::create("Level")->add_component<Vantorel::Managers::LevelManager>();
    level->m_Runner.reset(runner);

    // Far below the 100000 that "Year" costs, so the purchase is refused and its index stays 0
    // while the feedback still plays.
    Coins() = 10;
    IncrementalPropertyButton* btn = MakeButton("Year");
    Frames(1);
    testing_support::LogCapture log;
    btn->OnClick();
    EXPECT_EQ(evolve.Plays(), 1);
    EXPECT_EQ(damage.Plays(), 0);
    EXPECT_TRUE(log.Has(rt::LogLevel::Info, "Insufficient Coin (Year)"));
    EXPECT_EQ(m_Upgrades->GetProperty("Year")->m_CurrentValueIndex, 0);
}

TEST_F(PropertyBtnTest, WithoutALevelTheTapStillBuysAndTheFreeLookBlocksIt) {
    Coins() = 2000;
    IncrementalPropertyButton* btn = MakeButton("Damage");
    Frames(1);
    // The active flag of this object is itself what blocks the purchase. It is raised by hand
    // after the first refresh, when the button is otherwise ready to buy. With it down again the
    // same tap goes through: 2000 - 1500 = 500.
    btn->m_FreeStates[0]->set_active(true);
    btn->OnClick();
    EXPECT_EQ(Coins(), 2000) << "the free look is up: no purchase";
    btn->m_FreeStates[0]->set_active(false);
    btn->OnClick();
    EXPECT_EQ(Coins(), 500);
}

TEST_F(PropertyBtnTest, AnObjectInTwoListsEndsAsItsLastListSays) {
    IncrementalPropertyButton* btn = MakeButton("Damage");
    rt::Ref<rt::Object> shared = btn->m_ValidStates[0];
    // Puts one object into both lists. SetStates goes through the lists in turn and switches the
    // objects of each on or off, so for a shared object the last list to touch it wins.
    btn->m_MaxStates.push_back(shared);
    btn->SetStates(btn->m_ValidStates, btn->m_ValidCosts);
    EXPECT_FALSE(shared->active_self()) << "the max list comes after the valid one";
    // The chosen list is recognised by its address, not by its contents. A copy matches none of
    // the button's lists, so even the original max objects are switched off. Callers have to pass
    // the member list itself.
    auto copy = btn->m_MaxStates;
    btn->SetStates(copy, btn->m_MaxCosts);
    EXPECT_FALSE(shared->active_self()) << "an equal list is not the list";
    EXPECT_FALSE(btn->m_MaxStates[0]->active_self());
}

}  // namespace
}  // namespace ui_testing
