#pragma once
// Names content files use for component and data-asset classes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/reflect/Fields.h"

namespace rt {

class Component;
class DataAsset;

// Hooks the frame loop calls from lists of the components that take part: a component costs
// nothing in a pass whose hook its class does not override.
enum class Hook : std::uint8_t {
    Start,
    PhysicsStep,
    Frame,
    AfterFrame,
    LowMemory,
    Quit
};
constexpr std::uint32_t hook_bit(Hook hook) {
    return 1u << static_cast<unsigned>(hook);
}
constexpr std::uint32_t kEveryHook = (1u << 6) - 1;

// The hooks that T, or a class between it and Component, declares. A hook the registry cannot
// see (declared private, or overloaded) counts as declared.
template <class T>
constexpr std::uint32_t declared_hooks() {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return 0;
    } else {
        using Inherited = void (Component::*)();
        std::uint32_t hooks = 0;
        auto mark = [&hooks](bool declared, Hook hook) {
            if (declared) hooks |= hook_bit(hook);
        };
        if constexpr (requires { &T::on_started; })
            mark(!std::is_same_v<decltype(&T::on_started), Inherited>, Hook::Start);
        else
            mark(true, Hook::Start);
        if constexpr (requires { &T::on_physics_step; })
            mark(!std::is_same_v<decltype(&T::on_physics_step), Inherited>, Hook::PhysicsStep);
        else
            mark(true, Hook::PhysicsStep);
        if constexpr (requires { &T::on_frame; })
            mark(!std::is_same_v<decltype(&T::on_frame), Inherited>, Hook::Frame);
        else
            mark(true, Hook::Frame);
        if constexpr (requires { &T::on_after_frame; })
            mark(!std::is_same_v<decltype(&T::on_after_frame), Inherited>, Hook::AfterFrame);
        else
            mark(true, Hook::AfterFrame);
        if constexpr (requires { &T::on_low_memory; })
            mark(!std::is_same_v<decltype(&T::on_low_memory), Inherited>, Hook::LowMemory);
        else
            mark(true, Hook::LowMemory);
        if constexpr (requires { &T::on_quit; })
            mark(!std::is_same_v<decltype(&T::on_quit), Inherited>,
                 Hook::Quit);
        else
            mark(true, Hook::Quit);
        return hooks;
    }
}

// A small number for each class that components are looked up as, so a class's record can keep
// the answer of each lookup in a plain array.
std::size_t next_lookup_slot();
template <class T>
std::size_t lookup_slot() {
    static const std::size_t slot = next_lookup_slot();
    return slot;
}

struct TypeInfo {
    // What a component of this class is as the class of a lookup slot: the offset from the
    // component to that base, kNotA, or kUnknown before the first lookup. Frame-loop only.
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN + 1;
    mutable std::vector<std::ptrdiff_t> cast_offsets;

    std::string name;
    std::type_index type = typeid(void);
    const FieldList* fields = nullptr;
    std::uint32_t hooks = kEveryHook;  // hook_bit() of each hook the class overrides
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
                        asset_factory<T>(), declared_hooks<T>());
    }

    // The record of T, registered under its compiler name when nobody named it.
    template <class T>
    const TypeInfo& of() {
        auto it = by_type_.find(std::type_index(typeid(T)));
        if (it != by_type_.end()) return *it->second;
        return add_info(std::type_index(typeid(T)), typeid(T).name(), &fields_of<T>(), factory<T>(),
                        asset_factory<T>(), declared_hooks<T>());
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
                             std::function<std::unique_ptr<DataAsset>()> make_asset,
                             std::uint32_t hooks);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> by_type_;
    std::map<std::string, TypeInfo*, std::less<>> by_name_;
};

// The process-wide registry; classes never change between runs of the frame loop.
TypeRegistry& types();

}  // namespace rt
