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
        if (j.is_string()) {
            if (!enum_from_name(j.get<std::string>(), v))
                c.warn(f, "'" + j.get<std::string>() + "' is not one of " + choices());
            return;
        }
        if (j.is_number_integer()) {
            std::int64_t n = j.get<std::int64_t>();
            if (n >= 0 && n < static_cast<std::int64_t>(names.size()))
                v = static_cast<T>(n);
            else
                c.warn(f, std::to_string(n) + " is not one of " + choices());
            return;
        }
        c.warn(f, "expected one of " + choices());
    }
    static Json write(T v, WriteContext*) { return Json(enum_name(v)); }

private:
    static std::string choices() {
        std::string out;
        for (std::string_view n : EnumNames<T>::names) {
            if (!out.empty()) out += ", ";
            out += n;
        }
        return out;
    }
};

}  // namespace rt
