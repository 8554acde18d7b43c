/*
 * Moves a shop item through its lock, unlock, payout and purchase states. Each change follows one
 * order: update the item, copy it into the player's record, then tell the shop's listeners, who
 * therefore find the record up to date when there is one. Payout can run on into Purchase, the one
 * step that also asks for a save.
 */
#include "data/Shop/ShopItem.h"

#include "data/Local/PlayerData.h"
#include "data/Shop/ShopData.h"

namespace Vantorel::Data {

namespace {

// Callers spell out the argument types so the item travels by reference. Empty callbacks are
// skipped because calling an empty std::function throws.
template <class... A>
void Tell(const ShopData::CallbackList<A...>& _list, A... _args) {
    for (const auto& callback : _list)
        if (callback) callback(_args...);
}

// The player's record keeps every change, so a purchase outlives the run; the purchase itself
// is saved at once, as a player would call it progress.
void Keep(const ShopItem& _item, bool _save) {
    Local::PlayerData* player = Local::PlayerData::Instance();
    // Without a player record the item still changes, but nothing is kept.
    if (!player || !player->m_Data) return;
    ShopData::Remember(*player->m_Data, _item);
    if (_save && player->IsLoaded()) player->SaveData();
}

}  // namespace

void ShopItem::Reflect(rt::Fields<ShopItem>& f) {
    f.field("m_Icon", &ShopItem::m_Icon);
    f.field("m_Template", &ShopItem::m_Template);
    f.field("m_StaticData", &ShopItem::m_StaticData);
    f.field("m_DynamicData", &ShopItem::m_DynamicData);
    f.method("Lock", &ShopItem::Lock);
    f.method("Unlock", &ShopItem::Unlock);
    f.method("Payout", &ShopItem::Payout);
    f.method("Purchase", &ShopItem::Purchase);
}

void ShopItem::Lock() {
    m_DynamicData.m_State = State::Locked;
    Keep(*this, false);
    if (ShopData* shop = ShopData::Instance()) Tell<ShopItem&>(shop->onItemLocked, *this);
}

void ShopItem::Unlock() {
    m_DynamicData.m_State = State::Unlocked;
    Keep(*this, false);
    if (ShopData* shop = ShopData::Instance()) Tell<ShopItem&>(shop->onItemUnlocked, *this);
}

void ShopItem::Payout(int _amount) {
    // Saturates rather than wrapping past the 32-bit limit.
    const std::int64_t paid = std::int64_t{m_DynamicData.m_PaidAmount} + _amount;
    m_DynamicData.m_PaidAmount =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(paid, INT32_MIN, INT32_MAX));
    Keep(*this, false);
    if (ShopData* shop = ShopData::Instance())
        Tell<ShopItem&, int>(shop->onItemPayout, *this, _amount);
    // With a price of 100 and 80 paid, a payout of 30 makes 110 and triggers the purchase, which
    // sets the paid amount to 100. Payout listeners hear first.
    if (m_DynamicData.m_PaidAmount >= m_StaticData.m_Price) Purchase();
}

void ShopItem::Purchase() {
    m_DynamicData.m_PaidAmount = m_StaticData.m_Price;
    m_DynamicData.m_State = State::Purchased;
    Keep(*this, true);
    if (ShopData* shop = ShopData::Instance()) Tell<ShopItem&>(shop->onItemPurchased, *this);
}

}  // namespace Vantorel::Data
