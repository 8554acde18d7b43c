#pragma once
// Calls authored in content: a binding names a component (or an object) and one of its
// methods by name, as listed in its class's Reflect:
//
//     {"target": {"ref": 12}, "method": "OnClickPlayBtn"}
//     {"target": {"ref": 12}, "method": "SetLevel", "argument": 3}
//
// An object id stands for the first of its components whose class has that method. An event
// (a button's click, a joystick's move) holds a list of bindings from content and listeners
// that code adds at run time; invoking it calls the bindings in order, then the listeners.
// A binding whose target is gone or whose method is unknown is logged and skipped.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/reflect/Fields.h"

namespace rt {

class Object;
class Component;

struct Binding {
    Ref<Component> target;      // set when content named a component
    Ref<Object> target_object;  // set when content named an object
    std::string method;
    MethodArg argument;  // authored; used when the event carries none of the method's kind

    // The component that has the method, or none.
    Component* resolve() const;
    // Calls the method with the event's value when it fits, else the authored argument.
    // False (logged) when nothing could be called.
    bool invoke(const MethodArg& value = {}) const;
};

// Calls a method by name on one component; false (logged) when it has no such method or
// the argument does not fit.
bool call_method(Component& target, std::string_view method, const MethodArg& argument = {});
// Calls it on every live component of the object whose class has it; returns how many.
int call_method_on_object(Object& object, std::string_view method, const MethodArg& argument = {});

template <class... A>
class Event {
    static_assert(sizeof...(A) <= 1, "an event carries at most one value");

public:
    using Listener = std::function<void(A...)>;

    std::vector<Binding> bindings;  // authored

    int add_listener(Listener listener) {
        listeners_.push_back({next_id_, std::move(listener)});
        return next_id_++;
    }
    void remove_listener(int id) {
        for (auto& entry : listeners_)
            if (entry.first == id) entry.second = nullptr;
    }
    void remove_all_listeners() {
        for (auto& entry : listeners_) entry.second = nullptr;
    }
    bool empty() const {
        if (!bindings.empty()) return false;
        for (const auto& entry : listeners_)
            if (entry.second) return false;
        return true;
    }

    void invoke(A... value) {
        MethodArg carried = to_arg(value...);
        for (const Binding& b : bindings) b.invoke(carried);
        // By index, with a copy of each call: listeners may add or remove listeners.
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (!listeners_[i].second) continue;
            Listener call = listeners_[i].second;
            call(value...);
        }
        std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
    }

private:
    static MethodArg to_arg() { return {}; }
    template <class V>
    static MethodArg to_arg(const V& v) {
        return MethodArg(v);
    }

    std::vector<std::pair<int, Listener>> listeners_;  // run-time only: not copied by clones
    int next_id_ = 1;
};

template <>
struct Codec<Binding> {
    static void read(Binding& v, const Json& j, ReadContext& c, std::string_view f);
    static void write(const Binding& v, Json& out, WriteContext* c);
    static void copy(Binding& d, const Binding& s, CloneContext& c);
};

// Content writes an event as a list of bindings (one binding alone is accepted too).
template <class... A>
struct Codec<Event<A...>> {
    static void read(Event<A...>& v, const Json& j, ReadContext& c, std::string_view f) {
        if (codec_detail::is_object(j)) {
            Binding b;
            Codec<Binding>::read(b, j, c, f);
            v.bindings = {std::move(b)};
            return;
        }
        Codec<std::vector<Binding>>::read(v.bindings, j, c, f);
    }
    static void write(const Event<A...>& v, Json& out, WriteContext* c) {
        Codec<std::vector<Binding>>::write(v.bindings, out, c);
    }
    static void copy(Event<A...>& d, const Event<A...>& s, CloneContext& c) {
        Codec<std::vector<Binding>>::copy(d.bindings, s.bindings, c);
    }
};

}  // namespace rt
