#pragma once
// Names content files use for component and data-asset classes.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/reflect/Fields.h"

namespace rt {

class Component;
class DataAsset;

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const FieldList* fields = nullptr;
    std::function<std::unique_ptr<Component>()> make_component;
    std::function<std::unique_ptr<DataAsset>()> make_asset;

    // A method content may call by name (Reflect's f.method), or none.
    const MethodInfo* find_method(std::string_view method) const {
        return fields ? fields->find_method(method) : nullptr;
    }
};

class TypeRegistry {
public:
    // Registers T under a content name (idempotent; a second name is ignored).
    template <class T>
    const TypeInfo& add(std::string name) {
        return add_info(std::type_index(typeid(T)), std::move(name), &fields_of<T>(), factory<T>(),
                        asset_factory<T>());
    }

    // The record of T, registered under its compiler name when nobody named it.
    template <class T>
    const TypeInfo& of() {
        auto it = by_type_.find(std::type_index(typeid(T)));
        if (it != by_type_.end()) return *it->second;
        return add_info(std::type_index(typeid(T)), typeid(T).name(), &fields_of<T>(), factory<T>(),
                        asset_factory<T>());
    }

    const TypeInfo* find(std::string_view name) const;

private:
    template <class T>
    static std::function<std::unique_ptr<Component>()> factory() {
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            return [] { return std::unique_ptr<Component>(new T()); };
        else
            return {};
    }
    template <class T>
    static std::function<std::unique_ptr<DataAsset>()> asset_factory() {
        if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            return [] { return std::unique_ptr<DataAsset>(new T()); };
        else
            return {};
    }

    const TypeInfo& add_info(std::type_index type, std::string name, const FieldList* fields,
                             std::function<std::unique_ptr<Component>()> make_component,
                             std::function<std::unique_ptr<DataAsset>()> make_asset);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> by_type_;
    std::map<std::string, TypeInfo*, std::less<>> by_name_;
};

// The process-wide registry; classes never change between runs of the frame loop.
TypeRegistry& types();

}  // namespace rt
