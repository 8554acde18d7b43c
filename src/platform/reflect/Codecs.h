/*
 * Defines, per value type, how a field is read from JSON, written to JSON and copied between
 * owners, as specialisations of Codec with static read, write and copy. The compiler picks one by
 * type; lists and nested records call further codecs or field lists for their contents, so a
 * conversion recurses through the structure of the type. Values without references share
 * PlainCopy, while lists, records and Ref pass the CloneContext down so that references can be
 * redirected to clones. Templates reach JSON only through the codec_detail functions, which keeps
 * the JSON library out of headers that include this one.
 */
#pragma once
// Value codecs for authored fields. Included by Fields.h.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/reflect/EnumBounds.h"
#include "platform/reflect/JsonFwd.h"

namespace rt {

// Names are enough here, but a T used in Ref<T> must be a complete type where its codec is
// instantiated, because std::is_base_of inspects it.
class Object;
class Component;
class DataAsset;

namespace codec_detail {
// expected is the tail of a sentence: "a list" is reported as "expected a list".
void mismatch(ReadContext& context, std::string_view field, const char* expected);
Color parse_color(const Json& value, bool* ok);

// The few things the templates below ask of a value, kept out of line so that headers
// with field lists never see the JSON library.
bool is_null(const Json& value);
bool is_object(const Json& value);
bool is_array(const Json& value);
std::size_t array_size(const Json& array);
// The index must be less than array_size().
const Json& array_item(const Json& array, std::size_t index);
void set_null(Json& out);
void set_array(Json& out);
Json& append(Json& array);  // the new element, null

// Whole numbers within [low, high]; false for anything else.
bool read_signed(const Json& value, std::int64_t low, std::int64_t high, std::int64_t& out);
// No lower limit is needed, as negative numbers are refused.
bool read_unsigned(const Json& value, std::uint64_t high, std::uint64_t& out);
bool read_integer(const Json& value, std::int64_t& out);  // any stored integer
void set_signed(Json& out, std::int64_t value);
void set_unsigned(Json& out, std::uint64_t value);
void set_string(Json& out, std::string_view value);

// Reads a name from a list of names or its index; warns and keeps the value otherwise.
bool read_name_index(const Json& value, const std::string_view* names, std::size_t count,
                     ReadContext& context, std::string_view field, std::size_t& index);

// References: false means the value was not a reference of that kind (already reported).
bool asset_ref_name(const Json& value, ReadContext& context, std::string_view field,
                    std::string& name);
// True with a null out means a well-formed reference whose target was not found (already
// reported).
bool read_object_ref(const Json& value, ReadContext& context, std::string_view field,
                     Object*& out);
bool component_ref_id(const Json& value, ReadContext& context, std::string_view field,
                      std::int64_t& id);
// True when the value is {"template": name}; `out` is then the template, or null (reported).
bool template_ref(const Json& value, ReadContext& context, std::string_view field, Object*& out);
void set_asset_ref(Json& out, const std::string& name);
// context may be null, in which case null is written.
void set_object_ref(Json& out, WriteContext* context, const Object* object);
void set_component_ref(Json& out, WriteContext* context, const Component* component);
}  // namespace codec_detail

// Plain values copy as they are.
template <class T>
struct PlainCopy {
    // The context goes unused because such values hold no references to redirect.
    static void copy(T& destination, const T& source, CloneContext&) { destination = source; }
};

// std::is_integral counts bool as an integer, which is why the integer codec below excludes it;
// here only JSON true and false are read.
template <>
struct Codec<bool> : PlainCopy<bool> {
    static void read(bool& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(bool v, Json& out, WriteContext*);
};

// Numbers the field cannot hold are refused, not wrapped.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : PlainCopy<T> {
    // Reads into 64 bits with the limits of T, so the final cast cannot lose anything. For an
    // 8-bit unsigned field, 12.0 gives 12, while 300 and -1 are refused and the field keeps its
    // value. A number out of range gets the same "an integer" message as text does.
    static void read(T& v, const Json& j, ReadContext& c, std::string_view f) {
        bool ok = false;
        if constexpr (std::is_signed_v<T>) {
            std::int64_t n = 0;
            ok = codec_detail::read_signed(j, std::numeric_limits<T>::min(),
                                           std::numeric_limits<T>::max(), n);
            if (ok) v = static_cast<T>(n);
        } else {
            std::uint64_t n = 0;
            ok = codec_detail::read_unsigned(j, std::numeric_limits<T>::max(), n);
            if (ok) v = static_cast<T>(n);
        }
        if (!ok) codec_detail::mismatch(c, f, "an integer");
    }
    // Splitting by sign lets an unsigned 64-bit value above the signed maximum be stored
    // unchanged.
    static void write(T v, Json& out, WriteContext*) {
        if constexpr (std::is_signed_v<T>)
            codec_detail::set_signed(out, v);
        else
            codec_detail::set_unsigned(out, v);
    }
};

template <>
struct Codec<float> : PlainCopy<float> {
    // Refuses numbers beyond the float range, where the double codec takes any JSON number.
    static void read(float& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(float v, Json& out, WriteContext*);
};

template <>
struct Codec<double> : PlainCopy<double> {
    static void read(double& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(double v, Json& out, WriteContext*);
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static void read(std::string& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(const std::string& v, Json& out, WriteContext*);
};

namespace codec_detail {
void enum_mismatch(ReadContext& context, std::string_view field, std::int64_t value,
                   EnumBounds bounds);
}

// Enumerations are stored as their numbers; a number that names no value keeps the field's
// value, so a switch over the enumeration never meets it.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCopy<T> {
    using Number = std::underlying_type_t<T>;
    // The accepted range, both ends included. An enum_bounds overload found for T decides it;
    // without one the range of the underlying type applies, so an enumeration over an 8-bit
    // unsigned type accepts 0 to 255. The upper end is capped at the signed 64-bit maximum because
    // the comparison in read() is made in that type.
    static constexpr EnumBounds bounds() {
        if constexpr (requires { enum_bounds(T{}); })
            return enum_bounds(T{});
        else
            return {static_cast<std::int64_t>(std::numeric_limits<Number>::min()),
                    static_cast<std::int64_t>(
                        std::min<std::uint64_t>(std::numeric_limits<Number>::max(),
                                                std::numeric_limits<std::int64_t>::max()))};
    }
    // Three outcomes: not an integer, within bounds and assigned, or out of bounds and reported
    // with the number. With bounds 0 to 3, 3 is assigned and 4 leaves v alone. The bounds are
    // tested before the cast to Number, which could otherwise wrap a large value into range.
    static void read(T& v, const Json& j, ReadContext& c, std::string_view f) {
        constexpr EnumBounds b = bounds();
        std::int64_t n = 0;
        if (!codec_detail::read_integer(j, n))
            codec_detail::mismatch(c, f, "an enumeration number");
        else if (n >= b.first && n <= b.last)
            v = static_cast<T>(static_cast<Number>(n));
        else
            codec_detail::enum_mismatch(c, f, n, b);
    }
    static void write(T v, Json& out, WriteContext*) {
        codec_detail::set_signed(
            out, static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(v)));
    }
};

// Reads an object, where a missing member keeps its current value, or a list, which must hold both
// numbers.
template <>
struct Codec<Vec2> : PlainCopy<Vec2> {
    static void read(Vec2& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(Vec2 v, Json& out, WriteContext*);
};

// Reads an object or a list, but all three components must be present.
template <>
struct Codec<Vec3> : PlainCopy<Vec3> {
    static void read(Vec3& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(Vec3 v, Json& out, WriteContext*);
};

// Rotations are authored as Euler angles in degrees.
template <>
struct Codec<Quat> : PlainCopy<Quat> {
    static void read(Quat& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(Quat v, Json& out, WriteContext*);
};

// Reads number lists, objects and hex text; writes a list of four numbers with alpha included.
template <>
struct Codec<Color> : PlainCopy<Color> {
    static void read(Color& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(Color v, Json& out, WriteContext*);
};

template <>
struct Codec<Curve> : PlainCopy<Curve> {
    static void read(Curve& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(const Curve& v, Json& out, WriteContext*);
};

// A bad key refuses the whole gradient, so the field never ends up with only some of the keys.
template <>
struct Codec<Gradient> : PlainCopy<Gradient> {
    static void read(Gradient& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(const Gradient& v, Json& out, WriteContext*);
};

template <class T>
struct Codec<std::vector<T>> {
    // Replaces the whole list, reading each element into a fresh T and not over the old one. A
    // plain element that fails to read is reported but stays in place with its default, so
    // positions are kept: [1, "x", 3] read as integers gives 1, 0, 3. Warnings carry the name of
    // the list field, without the index.
    static void read(std::vector<T>& v, const Json& j, ReadContext& c, std::string_view f) {
        if (!codec_detail::is_array(j)) {
            codec_detail::mismatch(c, f, "a list");
            return;
        }
        std::size_t count = codec_detail::array_size(j);
        std::vector<T> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            T item{};
            Codec<T>::read(item, codec_detail::array_item(j, i), c, f);
            items.push_back(std::move(item));
        }
        v = std::move(items);
    }
    static void write(const std::vector<T>& v, Json& out, WriteContext* c) {
        // Done before the loop so that an empty list is stored as [] and not as null.
        codec_detail::set_array(out);
        for (const T& item : v) Codec<T>::write(item, codec_detail::append(out), c);
    }
    // Copies element by element because a list may hold references or records with references,
    // which a plain vector assignment would leave pointing at the originals.
    static void copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& c) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Codec<T>::copy(d[i], s[i], c);
    }
};

// Nested plain records (anything with a Reflect list that is not a scene thing).
template <class T>
struct Codec<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Tracked, T>>> {
    // Updates the record in place: members absent from the object keep their values. The context
    // is passed on unchanged, so unknown members inside are checked under the same setting and
    // reported with the same owner name.
    static void read(T& v, const Json& j, ReadContext& c, std::string_view f) {
        if (codec_detail::is_object(j))
            fields_of<T>().read(&v, j, c);
        else
            codec_detail::mismatch(c, f, "an object");
    }
    static void write(const T& v, Json& out, WriteContext* c) {
        fields_of<T>().write(&v, out, c);
    }
    // Touches only what the field list names; other data members of d stay as they are.
    static void copy(T& d, const T& s, CloneContext& c) { fields_of<T>().copy(&d, &s, c); }
};

// References. Content writes {"ref": id} for scene objects and components of the same
// file, {"template": name} for object templates and {"asset": name} (or the bare name)
// for data assets.
template <class T>
struct Codec<Ref<T>> {
    // Resolves a reference according to what T derives from. Null clears the field without a
    // warning, and a value of the wrong form is reported and keeps the old target. A well-formed
    // reference that cannot be resolved is reported and clears the field, so it does not go on
    // pointing at a stale target.
    static void read(Ref<T>& v, const Json& j, ReadContext& c, std::string_view f) {
        if (codec_detail::is_null(j)) {
            v.reset();
            return;
        }
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            std::string name;
            if (!codec_detail::asset_ref_name(j, c, f, name)) return;
            // The cast gives null both for an unknown name and for an asset of another class, so
            // one warning covers the two.
            T* asset = dynamic_cast<T*>(c.asset_by_name(name));
            if (!asset) c.warn(f, "no data asset of the right class named '" + name + "'");
            v.reset(asset);
        } else if constexpr (std::is_base_of_v<Object, T>) {
            Object* o = nullptr;
            if (codec_detail::read_object_ref(j, c, f, o)) v.reset(o);
        } else {
            static_assert(std::is_base_of_v<Component, T>,
                          "references point at objects, components or assets");
            // A template stands for its root's first component of the field's class.
            Object* from_template = nullptr;
            // Tried first because it stays silent on other forms; component_ref_id then does the
            // reporting if the value is no reference at all.
            if (codec_detail::template_ref(j, c, f, from_template)) {
                T* target = from_template ? first_component(from_template) : nullptr;
                // An unknown template name was already reported by template_ref, so this warns
                // only when the template exists but lacks the component.
                if (from_template && !target)
                    c.warn(f, "the object template has no component of the right class");
                v.reset(target);
                return;
            }
            std::int64_t id = 0;
            if (!codec_detail::component_ref_id(j, c, f, id)) return;
            // A component of the right class takes precedence. If the id finds none, or one of
            // another class, the same id is looked up as an object.
            T* target = dynamic_cast<T*>(c.component_by_id(id));
            if (!target) {
                // An object id stands for that object's first component of the field's class.
                if (Object* o = c.object_by_id(id)) target = first_component(o);
            }
            if (!target) c.warn(f, "no component of the right class with that id");
            v.reset(target);
        }
    }

    // Null is handled before the branches since the asset branch dereferences the target. Assets
    // are stored by name and need no context; objects and components ask the context for their
    // form.
    static void write(const Ref<T>& v, Json& out, WriteContext* c) {
        T* target = v.get();
        if (!target) {
            codec_detail::set_null(out);
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            codec_detail::set_asset_ref(out, target->name());
        } else if constexpr (std::is_base_of_v<Object, T>) {
            codec_detail::set_object_ref(out, c, target);
        } else {
            codec_detail::set_component_ref(out, c, target);
        }
    }

    // Assets are shared between original and clone. Objects and components go through remap(),
    // which gives the clone if the target was cloned too and the original otherwise.
    static void copy(Ref<T>& d, const Ref<T>& s, CloneContext& c) {
        T* target = s.get();
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            d.reset(target);
        } else if constexpr (std::is_base_of_v<Object, T>) {
            // The upcast selects the remap() overload and matches its table's key type. The cast
            // back is unchecked, so it relies on a clone having the class of its original.
            d.reset(static_cast<T*>(c.remap(static_cast<Object*>(target))));
        } else {
            d.reset(static_cast<T*>(c.remap(static_cast<Component*>(target))));
        }
    }

private:
    // Both calls in read() pass a non-null object, and both handle a null result, meaning that the
    // object has no component of class T.
    static T* first_component(Object* o);
};

}  // namespace rt
