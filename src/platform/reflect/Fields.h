#pragma once
// Authored fields. Each class lists its fields once, with member pointers:
//
//     static void Reflect(rt::Fields<Gate>& f) {
//         f.include<Interactable>();           // the base class's fields first
//         f.field("m_Value", &Gate::m_Value);
//     }
//
// That one list drives reading content files, writing plain records as JSON,
// cloning (with reference remapping) and the debug panel.
//
// The same list names the methods content may call by name (click bindings, animation
// events): no argument, or one bool, int, float, string, 2D or 3D vector.
//
//         f.method("OnClickPlayBtn", &TapToPlayScreen::OnClickPlayBtn);

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/base/Math.h"
#include "platform/reflect/JsonFwd.h"

namespace rt {

class Object;
class Component;
class DataAsset;

// Resolves what a content file refers to while its fields are read.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual Object* object_by_id(std::int64_t) { return nullptr; }
    virtual Component* component_by_id(std::int64_t) { return nullptr; }
    virtual DataAsset* asset_by_name(std::string_view) { return nullptr; }
    virtual Object* template_by_name(std::string_view) { return nullptr; }
    // Reports a value that does not fit its field; the field keeps its value.
    virtual void warn(std::string_view field, std::string_view problem);

    std::string source;  // file being read, for messages
    // What is being read ("object 'Gun', RunnerShooterController"), for messages.
    std::string owner;
    // Content is ours, so a member that names no field is a slip worth a warning; saved and
    // remote records may come from another version and skip such members quietly.
    bool report_unknown_members = false;
};

// Gives ids to objects and components when a tree is written back out.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json object_ref(const Object* object);
    virtual Json component_ref(const Component* component);
};

// Maps originals to copies while a tree is cloned; references outside stay as they are.
class CloneContext {
public:
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;

    Object* remap(Object* original) const;
    Component* remap(Component* original) const;
};

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& name() const { return name_; }

    virtual void read(void* owner, const Json& value, ReadContext& context) const = 0;
    virtual void write(const void* owner, Json& out, WriteContext* context) const = 0;
    virtual void copy(void* destination, const void* source, CloneContext& context) const = 0;

private:
    std::string name_;
};

// The argument of a method called by name; monostate for none.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3>;
enum class MethodArgKind : std::uint8_t { None, Bool, Int, Float, String, Vec2, Vec3 };

const char* to_string(MethodArgKind kind);
// The argument as the kind a method takes (numbers convert between int and float);
// false when it cannot be.
bool coerce_argument(const MethodArg& argument, MethodArgKind kind, MethodArg& out);

template <class A>
struct MethodArgOf;
template <>
struct MethodArgOf<bool> {
    static constexpr MethodArgKind kind = MethodArgKind::Bool;
};
template <>
struct MethodArgOf<int> {
    static constexpr MethodArgKind kind = MethodArgKind::Int;
};
template <>
struct MethodArgOf<float> {
    static constexpr MethodArgKind kind = MethodArgKind::Float;
};
template <>
struct MethodArgOf<std::string> {
    static constexpr MethodArgKind kind = MethodArgKind::String;
};
template <>
struct MethodArgOf<Vec2> {
    static constexpr MethodArgKind kind = MethodArgKind::Vec2;
};
template <>
struct MethodArgOf<Vec3> {
    static constexpr MethodArgKind kind = MethodArgKind::Vec3;
};

struct MethodInfo {
    std::string name;
    MethodArgKind argument = MethodArgKind::None;
    // owner is the object the list belongs to; the argument already has the method's kind.
    std::function<void(void* owner, const MethodArg& argument)> call;
};

class FieldList {
public:
    void add(std::unique_ptr<FieldInfo> field) { fields_.push_back(std::move(field)); }
    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const FieldInfo* find(std::string_view name) const;

    void add_method(MethodInfo method) { methods_.push_back(std::move(method)); }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    // The last one of that name: a class's own method comes after its base's.
    const MethodInfo* find_method(std::string_view name) const;

    // Members missing from the JSON keep their current value; a member that names no field is
    // reported when the context asks for it.
    void read(void* owner, const Json& object, ReadContext& context) const;
    Json write(const void* owner, WriteContext* context) const;
    void write(const void* owner, Json& out, WriteContext* context) const;
    void copy(void* destination, const void* source, CloneContext& context) const;

private:
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<MethodInfo> methods_;
};

template <class T>
class Fields;

template <class T>
concept Reflectable = requires(Fields<T>& f) {
    T::Reflect(f);
};

template <class T>
const FieldList& fields_of();

// Reads, writes and copies one kind of value. Specialised in Codecs.h.
template <class T, class Enable = void>
struct Codec;

template <class C, class M>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, M C::*member) : FieldInfo(std::move(name)), member_(member) {}
    void read(void* owner, const Json& value, ReadContext& context) const override {
        Codec<M>::read(static_cast<C*>(owner)->*member_, value, context, name());
    }
    void write(const void* owner, Json& out, WriteContext* context) const override {
        Codec<M>::write(static_cast<const C*>(owner)->*member_, out, context);
    }
    void copy(void* destination, const void* source, CloneContext& context) const override {
        Codec<M>::copy(static_cast<C*>(destination)->*member_,
                       static_cast<const C*>(source)->*member_, context);
    }

private:
    M C::*member_;
};

// A base class's field seen through a derived owner.
template <class C, class B>
class BaseField final : public FieldInfo {
public:
    explicit BaseField(const FieldInfo& base) : FieldInfo(base.name()), base_(base) {}
    void read(void* owner, const Json& value, ReadContext& context) const override {
        base_.read(static_cast<B*>(static_cast<C*>(owner)), value, context);
    }
    void write(const void* owner, Json& out, WriteContext* context) const override {
        base_.write(static_cast<const B*>(static_cast<const C*>(owner)), out, context);
    }
    void copy(void* destination, const void* source, CloneContext& context) const override {
        base_.copy(static_cast<B*>(static_cast<C*>(destination)),
                   static_cast<const B*>(static_cast<const C*>(source)), context);
    }

private:
    const FieldInfo& base_;
};

template <class C>
class Fields {
public:
    explicit Fields(FieldList& list) : list_(list) {}

    template <class M, class B>
    Fields& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, C>, "member of an unrelated class");
        list_.add(
            std::make_unique<MemberField<C, M>>(std::move(name), static_cast<M C::*>(member)));
        return *this;
    }

    template <class B>
    Fields& include() {
        static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>);
        if constexpr (Reflectable<B>) {
            for (const auto& f : fields_of<B>().fields())
                list_.add(std::make_unique<BaseField<C, B>>(*f));
            for (const MethodInfo& m : fields_of<B>().methods()) {
                auto call = m.call;
                list_.add_method({m.name, m.argument, [call](void* owner, const MethodArg& a) {
                                      call(static_cast<B*>(static_cast<C*>(owner)), a);
                                  }});
            }
        }
        return *this;
    }

    template <class B>
    Fields& method(std::string name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, C>, "method of an unrelated class");
        list_.add_method(
            {std::move(name), MethodArgKind::None,
             [fn](void* owner, const MethodArg&) { (static_cast<C*>(owner)->*fn)(); }});
        return *this;
    }

    template <class B, class A>
    Fields& method(std::string name, void (B::*fn)(A)) {
        static_assert(std::is_base_of_v<B, C>, "method of an unrelated class");
        using Arg = std::remove_cvref_t<A>;
        list_.add_method(
            {std::move(name), MethodArgOf<Arg>::kind, [fn](void* owner, const MethodArg& a) {
                 (static_cast<C*>(owner)->*fn)(std::get<Arg>(a));
             }});
        return *this;
    }

private:
    FieldList& list_;
};

template <class T>
const FieldList& fields_of() {
    // An inherited list cannot take a Fields<T>, so without this T would quietly have none.
    static_assert(Reflectable<T> || !requires { &T::Reflect; },
                  "a class whose base has a field list needs its own Reflect "
                  "(f.include<Base>() keeps the base's fields)");
    static const FieldList list = [] {
        FieldList l;
        if constexpr (Reflectable<T>) {
            Fields<T> f(l);
            T::Reflect(f);
        }
        return l;
    }();
    return list;
}

}  // namespace rt

#include "platform/reflect/Codecs.h"
