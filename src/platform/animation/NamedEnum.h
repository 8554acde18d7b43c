#pragma once
// Enumerations that content writes by name ("position.y", "equals", "trigger"); the number
// is accepted too, as for every other enumeration. A name that is none of them is reported
// and the field keeps its value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/reflect/Fields.h"

namespace rt {

// Specialised next to each enumeration: `static constexpr std::array<std::string_view, N>
// names`, in the order of the enumerators, which run from 0.
template <class T>
struct EnumNames;

template <class T>
const char* enum_name(T value) {
    const auto& names = EnumNames<T>::names;
    auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i].data() : "?";
}

template <class T>
bool enum_from_name(std::string_view name, T& out) {
    const auto& names = EnumNames<T>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            out = static_cast<T>(i);
            return true;
        }
    }
    return false;
}

template <class T>
struct NamedEnumCodec : PlainCopy<T> {
    static void read(T& v, const Json& j, ReadContext& c, std::string_view f) {
        const auto& names = EnumNames<T>::names;
        std::size_t index = 0;
        if (codec_detail::read_name_index(j, names.data(), names.size(), c, f, index))
            v = static_cast<T>(index);
    }
    static void write(T v, Json& out, WriteContext*) {
        codec_detail::set_string(out, enum_name(v));
    }
};

}  // namespace rt
