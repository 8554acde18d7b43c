/*
 * Answers questions about the catalogue by walking the items in order, and carries their changing
 * data to and from the player's record. ApplySaved and Remember match by id, so ids must stay
 * stable between runs.
 */
#include "data/Shop/ShopData.h"

#include <algorithm>

namespace Vantorel::Data {

void ShopData::Reflect(rt::Fields<ShopData>& f) {
    Database::Reflect(f);
    f.field("m_Categories", &ShopData::m_Categories);
}

std::vector<ShopItem*> ShopData::GetCategoryItems(const std::string& _category) const {
    std::vector<ShopItem*> items;
    for (const auto& item : m_Items)
        if (item.get() && item->m_StaticData.m_CategoryId == _category) items.push_back(item.get());
    return items;
}

ShopItem* ShopData::GetNextLockedItem(int _currentLevelIndex, const std::string& _category) const {
    // Widened before adding 1, so the largest int does not overflow. Index 4 is level 5: an item
    // unlocking at 5 is passed over, one at 6 is returned.
    const std::int64_t levelNumber = std::int64_t{_currentLevelIndex} + 1;
    for (const auto& item : m_Items)
        if (item.get() && item->m_DynamicData.m_UnlockLevel > levelNumber &&
            item->m_StaticData.m_CategoryId == _category)
            return item.get();
    return nullptr;
}

ShopItem* ShopData::GetNextLockedItem(int _currentLevelIndex) const {
    const std::int64_t levelNumber = std::int64_t{_currentLevelIndex} + 1;
    for (const auto& item : m_Items)
        if (item.get() && item->m_DynamicData.m_UnlockLevel > levelNumber) return item.get();
    return nullptr;
}

void ShopData::ApplySaved(const Local::GameData& _record) {
    // Saved ids with no item in the catalogue are ignored, and items the record does not know keep
    // their authored data.
    for (const DynamicData& saved : _record.m_ShopItems) {
        for (const auto& item : m_Items) {
            if (!item.get() || item->m_DynamicData.m_Id != saved.m_Id) continue;
            // The authored unlock rule stays; what the player did comes from the record.
            item->m_DynamicData.m_State = saved.m_State;
            item->m_DynamicData.m_PaidAmount = saved.m_PaidAmount;
        }
    }
}

void ShopData::Remember(Local::GameData& _record, const ShopItem& _item) {
    const DynamicData& data = _item.m_DynamicData;
    // Without an id the entry could not be matched to its item on a later load.
    if (data.m_Id.empty()) return;
    auto it = std::find_if(_record.m_ShopItems.begin(), _record.m_ShopItems.end(),
                           [&](const DynamicData& _kept) { return _kept.m_Id == data.m_Id; });
    if (it == _record.m_ShopItems.end())
        _record.m_ShopItems.push_back(data);
    else
        *it = data;
}

}  // namespace Vantorel::Data
