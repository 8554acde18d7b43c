#pragma once
// Value codecs for authored fields. Included by Fields.h.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/reflect/EnumBounds.h"
#include "platform/reflect/Json.h"

namespace rt {

class Object;
class Component;
class DataAsset;

namespace codec_detail {
void mismatch(ReadContext& context, std::string_view field, const char* expected);
Color parse_color(const Json& value, bool* ok);
}  // namespace codec_detail

// Plain values copy as they are.
template <class T>
struct PlainCopy {
    static void copy(T& destination, const T& source, CloneContext&) { destination = source; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
    static void read(bool& v, const Json& j, ReadContext& c, std::string_view f) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            codec_detail::mismatch(c, f, "a boolean");
    }
    static Json write(bool v, WriteContext*) { return Json(v); }
};

// Numbers the field cannot hold are refused, not wrapped.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : PlainCopy<T> {
    static void read(T& v, const Json& j, ReadContext& c, std::string_view f) {
        if (j.is_number_unsigned() && std::in_range<T>(j.get<std::uint64_t>())) {
            v = static_cast<T>(j.get<std::uint64_t>());
        } else if (j.is_number_integer() && !j.is_number_unsigned() &&
                   std::in_range<T>(j.get<std::int64_t>())) {
            v = static_cast<T>(j.get<std::int64_t>());
        } else if (j.is_number_float() && whole_in_range(j.get<double>())) {
            v = static_cast<T>(j.get<double>());
        } else {
            codec_detail::mismatch(c, f, "an integer");
        }
    }
    static bool whole_in_range(double d) {
        // max() + 1 is a power of two, so the bound is exact as a double.
        return d == std::trunc(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
               d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    }
    static Json write(T v, WriteContext*) { return Json(v); }
};

template <>
struct Codec<float> : PlainCopy<float> {
    // Beyond the float range a double does not convert; it is refused like text.
    static void read(float& v, const Json& j, ReadContext& c, std::string_view f) {
        if (j.is_number() &&
            std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max()))
            v = j.get<float>();
        else
            codec_detail::mismatch(c, f, "a number within the float range");
    }
    static Json write(float v, WriteContext*) { return json_float(v); }
};

template <>
struct Codec<double> : PlainCopy<double> {
    static void read(double& v, const Json& j, ReadContext& c, std::string_view f) {
        if (j.is_number())
            v = j.get<double>();
        else
            codec_detail::mismatch(c, f, "a number");
    }
    static Json write(double v, WriteContext*) { return Json(v); }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static void read(std::string& v, const Json& j, ReadContext& c, std::string_view f) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            codec_detail::mismatch(c, f, "a string");
    }
    static Json write(const std::string& v, WriteContext*) { return Json(v); }
};

namespace codec_detail {
void enum_mismatch(ReadContext& context, std::string_view field, const Json& value,
                   EnumBounds bounds);
}

// Enumerations are stored as their numbers; a number that names no value keeps the field's
// value, so a switch over the enumeration never meets it.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCopy<T> {
    using Number = std::underlying_type_t<T>;
    static constexpr EnumBounds bounds() {
        if constexpr (requires { enum_bounds(T{}); })
            return enum_bounds(T{});
        else
            return {static_cast<std::int64_t>(std::numeric_limits<Number>::min()),
                    static_cast<std::int64_t>(
                        std::min<std::uint64_t>(std::numeric_limits<Number>::max(),
                                                std::numeric_limits<std::int64_t>::max()))};
    }
    static void read(T& v, const Json& j, ReadContext& c, std::string_view f) {
        constexpr EnumBounds b = bounds();
        if (j.is_number_integer() && !j.is_number_unsigned() &&
            j.get<std::int64_t>() >= b.first && j.get<std::int64_t>() <= b.last)
            v = static_cast<T>(static_cast<Number>(j.get<std::int64_t>()));
        else if (j.is_number_unsigned() && j.get<std::uint64_t>() <= static_cast<std::uint64_t>(
                                                                       std::max<std::int64_t>(b.last, 0)) &&
                 static_cast<std::int64_t>(j.get<std::uint64_t>()) >= b.first)
            v = static_cast<T>(static_cast<Number>(j.get<std::uint64_t>()));
        else if (j.is_number_integer())
            codec_detail::enum_mismatch(c, f, j, b);
        else
            codec_detail::mismatch(c, f, "an enumeration number");
    }
    static Json write(T v, WriteContext*) {
        return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(v)));
    }
};

template <>
struct Codec<Vec2> : PlainCopy<Vec2> {
    static void read(Vec2& v, const Json& j, ReadContext& c, std::string_view f);
    static Json write(Vec2 v, WriteContext*);
};

template <>
struct Codec<Vec3> : PlainCopy<Vec3> {
    static void read(Vec3& v, const Json& j, ReadContext& c, std::string_view f);
    static Json write(Vec3 v, WriteContext*);
};

// Rotations are authored as Euler angles in degrees.
template <>
struct Codec<Quat> : PlainCopy<Quat> {
    static void read(Quat& v, const Json& j, ReadContext& c, std::string_view f);
    static Json write(Quat v, WriteContext*);
};

template <>
struct Codec<Color> : PlainCopy<Color> {
    static void read(Color& v, const Json& j, ReadContext& c, std::string_view f);
    static Json write(Color v, WriteContext*);
};

template <>
struct Codec<Curve> : PlainCopy<Curve> {
    static void read(Curve& v, const Json& j, ReadContext& c, std::string_view f);
    static Json write(const Curve& v, WriteContext*);
};

template <>
struct Codec<Gradient> : PlainCopy<Gradient> {
    static void read(Gradient& v, const Json& j, ReadContext& c, std::string_view f);
    static Json write(const Gradient& v, WriteContext*);
};

template <class T>
struct Codec<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, ReadContext& c, std::string_view f) {
        if (!j.is_array()) {
            codec_detail::mismatch(c, f, "a list");
            return;
        }
        std::vector<T> items;
        items.reserve(j.size());
        for (const Json& element : j) {
            T item{};
            Codec<T>::read(item, element, c, f);
            items.push_back(std::move(item));
        }
        v = std::move(items);
    }
    static Json write(const std::vector<T>& v, WriteContext* c) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(Codec<T>::write(item, c));
        return out;
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& c) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Codec<T>::copy(d[i], s[i], c);
    }
};

// Nested plain records (anything with a Reflect list that is not a scene thing).
template <class T>
struct Codec<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Tracked, T>>> {
    static void read(T& v, const Json& j, ReadContext& c, std::string_view f) {
        if (j.is_object())
            fields_of<T>().read(&v, j, c);
        else
            codec_detail::mismatch(c, f, "an object");
    }
    static Json write(const T& v, WriteContext* c) { return fields_of<T>().write(&v, c); }
    static void copy(T& d, const T& s, CloneContext& c) { fields_of<T>().copy(&d, &s, c); }
};

// References. Content writes {"ref": id} for scene objects and components of the same
// file, {"template": name} for object templates and {"asset": name} (or the bare name)
// for data assets.
template <class T>
struct Codec<Ref<T>> {
    static void read(Ref<T>& v, const Json& j, ReadContext& c, std::string_view f) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            std::string name;
            if (j.is_string())
                name = j.get<std::string>();
            else if (j.is_object() && j.contains("asset") && j["asset"].is_string())
                name = j["asset"].template get<std::string>();
            else
                return codec_detail::mismatch(c, f, "an asset name");
            T* asset = dynamic_cast<T*>(c.asset_by_name(name));
            if (!asset) c.warn(f, "no data asset of the right class named '" + name + "'");
            v.reset(asset);
        } else if constexpr (std::is_base_of_v<Object, T>) {
            if (j.is_object() && j.contains("template") && j["template"].is_string()) {
                std::string name = j["template"].template get<std::string>();
                Object* t = c.template_by_name(name);
                if (!t) c.warn(f, "no object template named '" + name + "'");
                v.reset(t);
            } else if (j.is_object() && j.contains("ref") && j["ref"].is_number_integer()) {
                Object* o = c.object_by_id(j["ref"].template get<std::int64_t>());
                if (!o) c.warn(f, "no object with that id in this file");
                v.reset(o);
            } else {
                codec_detail::mismatch(c, f, "an object reference");
            }
        } else {
            static_assert(std::is_base_of_v<Component, T>,
                          "references point at objects, components or assets");
            if (!(j.is_object() && j.contains("ref") && j["ref"].is_number_integer()))
                return codec_detail::mismatch(c, f, "a component reference");
            std::int64_t id = j["ref"].template get<std::int64_t>();
            T* target = dynamic_cast<T*>(c.component_by_id(id));
            if (!target) {
                // An object id stands for that object's first component of the field's class.
                if (Object* o = c.object_by_id(id)) target = first_component(o);
            }
            if (!target) c.warn(f, "no component of the right class with that id");
            v.reset(target);
        }
    }

    static Json write(const Ref<T>& v, WriteContext* c) {
        T* target = v.get();
        if (!target) return Json(nullptr);
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            return Json{{"asset", target->name()}};
        } else if constexpr (std::is_base_of_v<Object, T>) {
            return c ? c->object_ref(target) : Json(nullptr);
        } else {
            return c ? c->component_ref(target) : Json(nullptr);
        }
    }

    static void copy(Ref<T>& d, const Ref<T>& s, CloneContext& c) {
        T* target = s.get();
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            d.reset(target);
        } else if constexpr (std::is_base_of_v<Object, T>) {
            d.reset(static_cast<T*>(c.remap(static_cast<Object*>(target))));
        } else {
            d.reset(static_cast<T*>(c.remap(static_cast<Component*>(target))));
        }
    }

private:
    static T* first_component(Object* o);
};

}  // namespace rt
