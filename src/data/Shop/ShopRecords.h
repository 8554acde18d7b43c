#pragma once
// The shop item's plain records: what is fixed about it and what changes as it is unlocked and
// paid for. The changing half is also kept in the player's saved record.

#include <cstdint>
#include <string>

#include "platform/Runtime.h"

namespace Vantorel::Data {

// Nested in the item in name; plain enumerations here so the saved record can use them too.
enum class ShopPayoutMethod : std::int32_t { Coin = 1, Key = 2, Ads = 3 };
enum class ShopUnlockMethod : std::int32_t {
    Shop = 1,
    Progressive = 2,
    SpecialOffer = 3,
    Prize = 4
};
enum class ShopItemState : std::int32_t { Locked = 1, Unlocked = 2, Purchased = 3 };

struct StaticData {
    std::string m_Id;
    std::string m_CategoryId;
    ShopPayoutMethod m_PayoutMethod = ShopPayoutMethod::Coin;
    std::int32_t m_Price = 0;

    static void Reflect(rt::Fields<StaticData>& f) {
        f.field("m_Id", &StaticData::m_Id);
        f.field("m_CategoryId", &StaticData::m_CategoryId);
        f.field("m_PayoutMethod", &StaticData::m_PayoutMethod);
        f.field("m_Price", &StaticData::m_Price);
    }
};

struct DynamicData {
    std::string m_Id;
    ShopItemState m_State = ShopItemState::Locked;
    ShopUnlockMethod m_UnlockMethod = ShopUnlockMethod::Shop;
    std::int32_t m_PaidAmount = 0;
    std::int32_t m_UnlockLevel = 0;  // the 1-based level number that unlocks it

    static void Reflect(rt::Fields<DynamicData>& f) {
        f.field("m_Id", &DynamicData::m_Id);
        f.field("m_State", &DynamicData::m_State);
        f.field("m_UnlockMethod", &DynamicData::m_UnlockMethod);
        f.field("m_PaidAmount", &DynamicData::m_PaidAmount);
        f.field("m_UnlockLevel", &DynamicData::m_UnlockLevel);
    }
};

}  // namespace Vantorel::Data
