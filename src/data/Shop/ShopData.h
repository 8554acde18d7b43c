#pragma once
// The shop's catalogue: its items in order, their categories, and the listeners told of every
// item's lock, unlock, payout and purchase. The items' changing data is also kept in the
// player's saved record, so what was bought stays bought.

#include <functional>
#include <string>
#include <vector>

#include "core/Data/Database.h"
#include "data/Local/GameData.h"
#include "data/Shop/ShopItem.h"

namespace Vantorel::Data {

class ShopData : public Core::Data::Database<ShopData, ShopItem> {
public:
    template <class... A>
    using CallbackList = std::vector<std::function<void(A...)>>;

    CallbackList<ShopItem&> onItemLocked;
    CallbackList<ShopItem&> onItemUnlocked;
    CallbackList<ShopItem&> onItemPurchased;
    CallbackList<ShopItem&, int> onItemPayout;
    std::vector<std::string> m_Categories;

    // The items of that category, in catalogue order.
    std::vector<ShopItem*> GetCategoryItems(const std::string& _category) const;
    // The first item, in catalogue order, that unlocks after the level number
    // _currentLevelIndex + 1 (of that category).
    ShopItem* GetNextLockedItem(int _currentLevelIndex, const std::string& _category) const;
    ShopItem* GetNextLockedItem(int _currentLevelIndex) const;

    // The saved changing data of every item known to the record replaces the authored one.
    void ApplySaved(const Local::GameData& _record);
    // Keeps the item's changing data in the record, replacing what was kept for its id.
    static void Remember(Local::GameData& _record, const ShopItem& _item);

    static void Reflect(rt::Fields<ShopData>& f);
};

}  // namespace Vantorel::Data
