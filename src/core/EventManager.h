#pragma once
// The event bus: event name to an ordered list of listeners. A dispatch runs over the list
// as it was when the dispatch began; listeners may raise, subscribe and unsubscribe.

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/EventParams.h"
#include "core/Utilities/SingletonComponent.h"

namespace Vantorel::Managers {

// A receiver and one of its handlers. Built afresh from the same pair, it equals the
// listener subscribed before.
class Listener {
public:
    template <class R>
    Listener(R* _receiver, void (R::*_handler)(const EventParams*))
        : m_Receiver(_receiver), m_Type(typeid(R)) {
        static_assert(sizeof(_handler) <= sizeof(m_HandlerKey));
        std::memcpy(m_HandlerKey.data(), &_handler, sizeof(_handler));
        m_Call = [_receiver, _handler](const EventParams* p) { (_receiver->*_handler)(p); };
    }

    // A callable identified by its receiver and a key of the caller's choosing.
    Listener(const void* _receiver, int _key, std::function<void(const EventParams*)> _call)
        : m_Receiver(_receiver), m_Type(typeid(void)), m_Call(std::move(_call)) {
        std::memcpy(m_HandlerKey.data(), &_key, sizeof(_key));
    }

    void operator()(const EventParams* _params) const { m_Call(_params); }
    bool operator==(const Listener& o) const {
        return m_Receiver == o.m_Receiver && m_Type == o.m_Type && m_HandlerKey == o.m_HandlerKey;
    }

private:
    const void* m_Receiver;
    std::type_index m_Type;
    std::array<unsigned char, 2 * sizeof(void*)> m_HandlerKey{};
    std::function<void(const EventParams*)> m_Call;
};

class EventManager : public Core::Utilities::SingletonComponent<EventManager> {
public:
    using ListenerList = std::vector<Listener>;

    static void StartListening(const std::string& _eventName, Listener _listener);
    static void StopListening(const std::string& _eventName, const Listener& _listener);
    static void TriggerEvent(const std::string& _eventName, const EventParams* _params = nullptr);
    static void TriggerEvent(const std::string& _eventName, const EventParams& _params) {
        TriggerEvent(_eventName, &_params);
    }

    void Init();
    void on_created() override;

    // Sees every raised event, listened to or not (the --trace-events switch).
    using TraceSink = std::function<void(const std::string&, const EventParams*)>;
    static void SetTraceSink(TraceSink _sink) { s_Trace = std::move(_sink); }

    // Each list is replaced, never edited, so a running dispatch keeps the one it started with.
    using Dictionary = std::map<std::string, std::shared_ptr<const ListenerList>>;
    const Dictionary* EventDictionary() const { return m_EventDictionary.get(); }

private:
    std::unique_ptr<Dictionary> m_EventDictionary;
    static inline TraceSink s_Trace;
};

}  // namespace Vantorel::Managers
