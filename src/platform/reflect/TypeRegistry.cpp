/*
 * Keeps one TypeInfo per C++ class, owned by by_type_, with by_name_ holding plain pointers to the
 * same records. Records are not removed, so references handed out last as long as the registry.
 */
#include "platform/reflect/TypeRegistry.h"

#include <atomic>

namespace rt {

const TypeInfo& TypeRegistry::add_info(std::type_index type, std::string name,
                                       const FieldList* fields,
                                       std::function<std::unique_ptr<Component>()> make_component,
                                       std::function<std::unique_ptr<DataAsset>()> make_asset,
                                       std::uint32_t hooks) {
    auto it = by_type_.find(type);
    if (it != by_type_.end()) {
        // A class first met unnamed (typeid) takes its content name when it is registered.
        TypeInfo& existing = *it->second;
        // True only while the record still has its compiler name, so a later second name changes
        // nothing.
        if (existing.name == type.name() && name != existing.name) {
            // Must come before the rename, while existing.name is still the old key.
            by_name_.erase(existing.name);
            existing.name = name;
            by_name_[existing.name] = &existing;
        }
        return existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    info->fields = fields;
    info->make_component = std::move(make_component);
    info->make_asset = std::move(make_asset);
    info->hooks = hooks;
    // Taken before info is moved into the map; the record itself stays put on the heap.
    TypeInfo& ref = *info;
    by_name_[ref.name] = &ref;
    by_type_.emplace(type, std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

TypeRegistry& types() {
    static TypeRegistry registry;
    return registry;
}

}  // namespace rt

namespace rt {

std::size_t next_lookup_slot() {
    static std::atomic<std::size_t> next{0};
    // Relaxed order is enough: callers need distinct numbers, counted from 0, and no other data is
    // published with them.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rt
