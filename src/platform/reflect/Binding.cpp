/*
 * Finds methods by name in a component's reflected type and calls them with an argument converted
 * to the kind the method takes. A binding resolves its target again at each call, then tries the
 * event's value and after it the authored argument. Direct calls by name share the same last step
 * but have no second argument to fall back on. The codec reads bindings from JSON, writes them
 * back and copies them for clones; bad content is warned about while loading, and a binding that
 * cannot be called is logged when invoked.
 */
#include "platform/reflect/Binding.h"

#include "platform/base/Log.h"
#include "platform/scene/Object.h"
#include "platform/reflect/Json.h"

namespace rt {

namespace {

const MethodInfo* method_of(const Component& c, std::string_view name) {
    return c.type().find_method(name);
}

Component* first_with_method(const Object& o, std::string_view name) {
    // The first match in component order wins. Only destroyed components are passed over, so a
    // disabled one can be chosen, unlike in call_method_on_object, which wants live ones.
    for (const auto& c : o.components())
        if (!c->destroyed() && method_of(*c, name)) return c.get();
    return nullptr;
}

// The argument as written in content; numbers without a fraction read as integers and
// convert to floats when the method takes one.
MethodArg read_argument(const Json& j, bool& ok) {
    ok = true;
    if (j.is_boolean()) return j.get<bool>();
    // Integers also pass is_number, so this test has to come first: 3 becomes an int and 3.5 a
    // float. An integer outside the int range, such as 3000000000, falls through and is read as a
    // float.
    if (j.is_number_integer() && std::in_range<int>(j.get<std::int64_t>()))
        return static_cast<int>(j.get<std::int64_t>());
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    // The length picks the type: [1, 2] is a Vec2 and [1, 2, 3] a Vec3. Other lengths, or an
    // element that is not a number, fail the whole argument.
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        float v[3] = {0, 0, 0};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ok = false;
                return {};
            }
            v[i] = j[i].get<float>();
        }
        if (j.size() == 2) return Vec2{v[0], v[1]};
        return Vec3{v[0], v[1], v[2]};
    }
    ok = false;
    return {};
}

Json write_argument(const MethodArg& a) {
    // std::visit has to find a call for whichever alternative the argument holds, so a type added
    // to MethodArg needs its own overload here.
    struct Writer {
        Json operator()(std::monostate) const { return Json(nullptr); }
        Json operator()(bool b) const { return Json(b); }
        Json operator()(int i) const { return Json(i); }
        Json operator()(float f) const { return json_float(f); }
        Json operator()(const std::string& s) const { return Json(s); }
        Json operator()(Vec2 v) const { return Json::array({json_float(v.x), json_float(v.y)}); }
        Json operator()(Vec3 v) const {
            return Json::array({json_float(v.x), json_float(v.y), json_float(v.z)});
        }
    };
    return std::visit(Writer{}, a);
}

std::string describe(const Component& c) {
    return "'" + c.type().name + "' on '" + c.object().name() + "'";
}

bool call_with(Component& target, const MethodInfo& m, const MethodArg& first,
               const MethodArg& second) {
    MethodArg arg;
    // The second argument is tried only when the first cannot be converted, so a fitting event
    // value beats the authored one.
    if (!coerce_argument(first, m.argument, arg) && !coerce_argument(second, m.argument, arg)) {
        log_warning("[Binding] '" + m.name + "' of " + describe(target) + " takes " +
                    to_string(m.argument) + "; not called");
        return false;
    }
    // m.call takes an untyped pointer. dynamic_cast to void* gives the address of the complete
    // object, which can differ from that of its Component part when a class has several bases.
    m.call(dynamic_cast<void*>(&target), arg);
    return true;
}

}  // namespace

Component* Binding::resolve() const {
    // A component target is returned without checking that it has the method; invoke does that
    // check itself. An object target is searched anew on each call, so it follows components added
    // or destroyed since.
    if (Component* c = target.get()) return c;
    if (Object* o = target_object.get()) return first_with_method(*o, method);
    return nullptr;
}

bool Binding::invoke(const MethodArg& value) const {
    Component* c = resolve();
    if (!c) {
        // raw() tells a target that was set and has since gone from one that was never set, only
        // to choose the message.
        if (target.raw() || target_object.raw())
            log_warning("[Binding] the target of '" + method + "' is gone or has no such method");
        else
            log_warning("[Binding] '" + method + "' has no target");
        return false;
    }
    const MethodInfo* m = method_of(*c, method);
    if (!m) {
        log_warning("[Binding] no method '" + method + "' on " + describe(*c));
        return false;
    }
    return call_with(*c, *m, value, argument);
}

bool call_method(Component& target, std::string_view method, const MethodArg& argument) {
    const MethodInfo* m = method_of(target, method);
    if (!m) {
        log_warning("[Binding] no method '" + std::string(method) + "' on " + describe(target));
        return false;
    }
    return call_with(target, *m, argument, {});
}

int call_method_on_object(Object& object, std::string_view method, const MethodArg& argument) {
    // A called method may add or destroy components, which would upset a loop over the object's
    // own list. The references are gathered first, and each is checked again just before its call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components())
        if (c->is_live() && method_of(*c, method)) targets.emplace_back(c.get());
    int called = 0;
    // Components that refuse the argument are logged and left out of the count.
    for (const auto& t : targets)
        if (Component* c = t.get(); c && call_method(*c, method, argument)) ++called;
    return called;
}

void Codec<Binding>::read(Binding& v, const Json& j, ReadContext& c, std::string_view f) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
        c.warn(f, "expected a binding {\"target\": {\"ref\": id}, \"method\": name}");
        // The value passed in keeps whatever it held before.
        return;
    }
    Binding b;
    b.method = j["method"].get<std::string>();
    if (auto it = j.find("argument"); it != j.end() && !it->is_null()) {
        bool ok = false;
        b.argument = read_argument(*it, ok);
        // The binding is still kept, with an empty argument, so it can work with the event's own
        // value.
        if (!ok) c.warn(f, "the argument of '" + b.method + "' is not a value a method takes");
    }
    auto target = j.find("target");
    if (target == j.end() || !target->is_object() || !target->contains("ref") ||
        !(*target)["ref"].is_number_integer()) {
        c.warn(f, "the binding of '" + b.method + "' has no {\"ref\": id} target");
        // Method and argument are stored even without a target, so the entry stays in its list and
        // invoking it logs that it has no target.
        v = std::move(b);
        return;
    }
    std::int64_t id = (*target)["ref"].get<std::int64_t>();
    // Components are looked up before objects. A missing method is only warned about here: the
    // reference is kept and the method is looked up again at each call.
    if (Component* component = c.component_by_id(id)) {
        b.target.reset(component);
        if (!method_of(*component, b.method))
            c.warn(f, "no method '" + b.method + "' on " + describe(*component));
    } else if (Object* object = c.object_by_id(id)) {
        b.target_object.reset(object);
        if (!first_with_method(*object, b.method))
            c.warn(f, "no component of '" + object->name() + "' has a method '" + b.method + "'");
    } else {
        c.warn(f, "no object or component with id " + std::to_string(id) + " in this file");
    }
    v = std::move(b);
}

void Codec<Binding>::write(const Binding& v, Json& out, WriteContext* c) {
    out = Json::object();
    // The target stays null when there is no write context or the target is gone. The key is
    // written even so, and reading it back gives a binding without a target.
    Json target(nullptr);
    if (c) {
        if (const Component* t = v.target.get())
            target = c->component_ref(t);
        else if (const Object* o = v.target_object.get())
            target = c->object_ref(o);
    }
    out["target"] = target;
    out["method"] = v.method;
    // An empty argument is left out, which read treats the same as null.
    if (!std::holds_alternative<std::monostate>(v.argument))
        out["argument"] = write_argument(v.argument);
}

void Codec<Binding>::copy(Binding& d, const Binding& s, CloneContext& c) {
    d.method = s.method;
    d.argument = s.argument;
    // The clone context decides which component or object the copy points at; a target that is
    // gone becomes an empty reference and is never passed to remap.
    d.target.reset(s.target.get() ? c.remap(s.target.get()) : nullptr);
    d.target_object.reset(s.target_object.get() ? c.remap(s.target_object.get()) : nullptr);
}

}  // namespace rt
