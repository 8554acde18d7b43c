// The shop catalogue on the shipped assets and on items made here: paying in parts, the
// callbacks, the category and next-unlock queries, and purchases kept in the save file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Local/PlayerData.h"
#include "data/Shop/ShopData.h"
#include "support/GameFixture.h"

namespace {

using Vantorel::Data::ShopData;
using Vantorel::Data::ShopItem;
using Vantorel::Data::Local::PlayerData;
using State = ShopItem::State;

// Writes the shop's callbacks into one list of short texts, such as "payout Parts 100", so a test
// can check which ones ran, with what amount and in what order.
class ShopDataTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal check, so SetUp stops here instead of going through a null pointer in the lines
        // below.
        ASSERT_NE(Shop(), nullptr) << "the shipped catalogue";
        Shop()->onItemPayout.push_back([this](ShopItem& _item, int _amount) {
            m_Calls.push_back("payout " + _item.m_DynamicData.m_Id + " " + std::to_string(_amount));
        });
        Shop()->onItemPurchased.push_back([this](ShopItem& _item) {
            m_Calls.push_back("purchased " + _item.m_DynamicData.m_Id);
        });
        Shop()->onItemLocked.push_back(
            [this](ShopItem& _item) { m_Calls.push_back("locked " + _item.m_DynamicData.m_Id); });
    }
    static ShopData* Shop() { return ShopData::Instance(); }
    // Makes an item through the engine's assets without adding it to the catalogue; a test of the
    // catalogue queries has to put it into m_Items itself. The id goes into both the static and
    // the dynamic data, and the callbacks above report the dynamic one.
    ShopItem& Item(const std::string& _id, int _price, int _unlockLevel = 0,
                   const std::string& _category = "Test") {
        auto* item = Engine().assets().create<ShopItem>(_id);
        item->m_StaticData.m_Id = _id;
        item->m_StaticData.m_CategoryId = _category;
        item->m_StaticData.m_Price = _price;
        item->m_DynamicData.m_Id = _id;
        item->m_DynamicData.m_UnlockLevel = _unlockLevel;
        return *item;
    }
    std::vector<std::string> m_Calls;
};

TEST_F(ShopDataTest, PayingInPartsPurchasesOnceWhenThePriceIsReached) {
    ShopItem& item = Item("Parts", 300);
    // Three payouts of 100 reach the price of 300. The last one reports its payout first and the
    // purchase after it, and the purchase is reported once.
    for (int i = 0; i < 3; ++i) item.Payout(100);
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"payout Parts 100", "payout Parts 100",
                                                 "payout Parts 100", "purchased Parts"}));
    EXPECT_EQ(item.m_DynamicData.m_State, State::Purchased);
    EXPECT_EQ(item.m_DynamicData.m_PaidAmount, 300);

    ShopItem& over = Item("Over", 250);
    over.Payout(400);
    EXPECT_EQ(over.m_DynamicData.m_PaidAmount, 250) << "a payout past the price is cut back";

    ShopItem& free = Item("Free", 0);
    // A price of 0 is already met by a payout of 0, so this call completes the purchase.
    free.Payout(0);
    EXPECT_EQ(free.m_DynamicData.m_State, State::Purchased);

    // Drops the earlier payouts, so the list compared below holds just what Lock reports.
    m_Calls.clear();
    item.Lock();
    EXPECT_EQ(item.m_DynamicData.m_State, State::Locked);
    EXPECT_EQ(item.m_DynamicData.m_PaidAmount, 300) << "locking keeps what was paid";
    EXPECT_EQ(m_Calls, std::vector<std::string>{"locked Parts"});

    item.Unlock();
    EXPECT_EQ(item.m_DynamicData.m_State, State::Unlocked);
}

TEST_F(ShopDataTest, CategoryAndNextLockedItemFollowCatalogueOrder) {
    // Removes the shipped items, so the queries see only the five made here, in this order.
    Shop()->m_Items.clear();
    for (auto [id, level, category] : {std::tuple{"A", 3, "Hat"},
                                       {"B", 5, "Hat"},
                                       {"C", 6, "Gun"},
                                       {"D", 7, "Hat"},
                                       {"E", 9, "Hat"}})
        Shop()->m_Items.emplace_back(&Item(id, 100, level, category));

    std::vector<std::string> hats;
    for (ShopItem* item : Shop()->GetCategoryItems("Hat")) hats.push_back(item->m_StaticData.m_Id);
    EXPECT_EQ(hats, (std::vector<std::string>{"A", "B", "D", "E"}));
    EXPECT_TRUE(Shop()->GetCategoryItems("Nothing").empty());

    // The search looks past the next level: for level 4 it wants an unlock level above 5. A (3)
    // and B (5) are passed over and C (6) is found; limited to hats, C drops out and D (7) is
    // next.
    ASSERT_NE(Shop()->GetNextLockedItem(4), nullptr);
    EXPECT_EQ(Shop()->GetNextLockedItem(4)->m_StaticData.m_Id, "C") << "level 5 skips unlock 5";
    ASSERT_NE(Shop()->GetNextLockedItem(4, "Hat"), nullptr);
    EXPECT_EQ(Shop()->GetNextLockedItem(4, "Hat")->m_StaticData.m_Id, "D");
    // Level 8 needs an unlock above 9, and E is at exactly 9, so nothing is left.
    EXPECT_EQ(Shop()->GetNextLockedItem(8), nullptr);
    // One more than this is the largest 32-bit int, so the step to the next level must still work
    // at the top of the range.
    EXPECT_EQ(Shop()->GetNextLockedItem(2147483646), nullptr) << "the last level number";
}

TEST_F(ShopDataTest, ShippedCatalogueHasItsCategoriesAndAFreeFirstLookInEach) {
    ASSERT_FALSE(Shop()->m_Categories.empty());
    for (const std::string& category : Shop()->m_Categories) {
        SCOPED_TRACE(category);
        const std::vector<ShopItem*> items = Shop()->GetCategoryItems(category);
        // Fatal, because front() below is undefined on an empty list.
        ASSERT_GE(items.size(), 4u);
        EXPECT_EQ(items.front()->m_DynamicData.m_State, State::Purchased);
        for (ShopItem* item : items) EXPECT_EQ(item->m_StaticData.m_Id, item->m_DynamicData.m_Id);
    }
}

TEST_F(ShopDataTest, APurchaseIsSavedAndComesBackAfterARestart) {
    BootGame();
    // The purchase waits until the player data reports that it has loaded.
    ASSERT_TRUE(StepUntil([] { return PlayerData::Instance()->IsLoaded(); }));
    // The second item, since the first in a category is already purchased in the shipped
    // catalogue.
    ShopItem* item = Shop()->GetCategoryItems("RunnerColor").at(1);
    const std::string id = item->m_StaticData.m_Id;
    item->Payout(item->m_StaticData.m_Price);
    ASSERT_EQ(item->m_DynamicData.m_State, State::Purchased);
    // Read straight after the payout with no frame stepped in between, so the purchase has to be
    // on disk by the time Payout returns. An unreadable file gives empty text and fails the search
    // below.
    const std::string saved = rt::read_text_file(DataDir() / "data.json").value_or("");
    EXPECT_NE(saved.find(R"("m_ShopItems":[{"m_Id":")" + id + R"(","m_State":3)"),
              std::string::npos)
        << saved;

    Restart();
    BootGame();
    ASSERT_TRUE(StepUntil([] { return PlayerData::Instance()->IsLoaded(); }));
    // Looked up again after the restart instead of reusing the earlier pointer.
    ShopItem* again = Shop()->GetCategoryItems("RunnerColor").at(1);
    EXPECT_EQ(again->m_DynamicData.m_State, State::Purchased);
    EXPECT_EQ(again->m_DynamicData.m_PaidAmount, again->m_StaticData.m_Price);
    // The neighbour is still locked, so the save brought back the bought item without unlocking
    // the next one.
    EXPECT_EQ(Shop()->GetCategoryItems("RunnerColor").at(2)->m_DynamicData.m_State, State::Locked);
}

}  // namespace
