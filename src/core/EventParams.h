#pragma once
// The parameter dictionary events carry: string keys to integers, booleans, strings,
// transforms (scene objects) or shooter components.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/Runtime.h"

namespace Vantorel::Managers {

using EventValue =
    std::variant<std::int32_t, bool, std::string, rt::Ref<rt::Object>, rt::Ref<rt::Component>>;

class EventParams {
public:
    EventParams() = default;
    EventParams(std::initializer_list<std::pair<const std::string, EventValue>> values)
        : m_Values(values) {}

    void Set(const std::string& _key, EventValue _value) { m_Values[_key] = std::move(_value); }
    bool ContainsKey(const std::string& _key) const { return m_Values.count(_key) > 0; }

    // The value under the key when it holds a T; none otherwise.
    template <class T>
    const T* Get(const std::string& _key) const {
        auto it = m_Values.find(_key);
        return it == m_Values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    const std::map<std::string, EventValue>& Values() const { return m_Values; }

private:
    std::map<std::string, EventValue> m_Values;
};

}  // namespace Vantorel::Managers
