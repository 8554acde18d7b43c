#pragma once
// A data asset holding an ordered list of other data assets, looked up by name.

#include <string>
#include <vector>

#include "core/Utilities/SingletonDataAsset.h"

namespace Vantorel::Core::Data {

template <class T, class I>
class Database : public Utilities::SingletonDataAsset<T> {
public:
    std::string m_ItemName;
    std::vector<rt::Ref<I>> m_Items;

    // The first item with exactly this name, or none.
    I* GetItem(const std::string& _name) const {
        for (const auto& item : m_Items)
            if (item.get() && item->name() == _name) return item.get();
        return nullptr;
    }

    static void Reflect(rt::Fields<T>& f) {
        f.field("m_ItemName", &Database::m_ItemName);
        f.field("m_Items", &Database::m_Items);
    }
};

}  // namespace Vantorel::Core::Data
