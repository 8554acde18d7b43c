#pragma once
// One item of the shop's catalogue. Its operations change its changing data and tell the
// catalogue's listeners.

#include <cstdint>

#include "core/Utilities/SingletonDataAsset.h"
#include "data/Shop/ShopRecords.h"
#include "platform/Runtime.h"

namespace Vantorel::Data {

class ShopItem : public rt::DataAsset {
public:
    using PayoutMethod = ShopPayoutMethod;
    using UnlockMethod = ShopUnlockMethod;
    using State = ShopItemState;

    rt::Ref<rt::Object> m_Icon;      // a UI template that draws the item's picture
    rt::Ref<rt::Object> m_Template;  // the item's model
    StaticData m_StaticData;
    DynamicData m_DynamicData;

    void Lock();
    void Unlock();
    void Payout(int _amount);
    void Purchase();

    static void Reflect(rt::Fields<ShopItem>& f);
};

}  // namespace Vantorel::Data
