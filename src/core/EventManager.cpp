/*
 * Routes named events to their listeners through one map held by the singleton instance.
 * Subscribing and unsubscribing copy an event's list, change the copy and store it back, while
 * raising an event calls the listeners in the order they subscribed. Without a bus, a subscription
 * is dropped with a warning, and raising an event does no more than trace it.
 */
#include "core/EventManager.h"

namespace Vantorel::Managers {

void EventManager::on_created() {
    SetInstance();
    Init();
}

void EventManager::Init() {
    if (!m_EventDictionary) m_EventDictionary = std::make_unique<Dictionary>();
}

void EventManager::StartListening(const std::string& _eventName, Listener _listener) {
    EventManager* bus = Instance();
    if (!bus) {
        Core::Logger::LogWarning("EventManager",
                                 "no event bus; '" + _eventName + "' listener dropped");
        return;
    }
    bus->Init();
    auto& slot = (*bus->m_EventDictionary)[_eventName];
    auto list = slot ? std::make_shared<ListenerList>(*slot) : std::make_shared<ListenerList>();
    list->push_back(std::move(_listener));
    slot = std::move(list);
}

void EventManager::StopListening(const std::string& _eventName, const Listener& _listener) {
    EventManager* bus = Exists() ? Instance() : nullptr;
    if (!bus || !bus->m_EventDictionary) return;
    auto it = bus->m_EventDictionary->find(_eventName);
    if (it == bus->m_EventDictionary->end()) return;
    const ListenerList& list = *it->second;
    // Searches from the back, so among equal subscriptions the latest goes first, and one call
    // removes just one of them.
    for (auto l = list.rbegin(); l != list.rend(); ++l) {
        if (*l == _listener) {
            auto edited = std::make_shared<ListenerList>(list);
            // The distance to rend is one more than the forward index: for the last of three
            // entries it is 3, giving index 2.
            edited->erase(edited->begin() + (std::distance(l, list.rend()) - 1));
            it->second = std::move(edited);
            return;
        }
    }
}

void EventManager::TriggerEvent(const std::string& _eventName, const EventParams* _params) {
    if (s_Trace) s_Trace(_eventName, _params);
    EventManager* bus = Instance();
    if (!bus || !bus->m_EventDictionary) return;
    auto it = bus->m_EventDictionary->find(_eventName);
    if (it == bus->m_EventDictionary->end() || !it->second || it->second->empty()) return;
    // The list as stored now: changes made by listeners count from the next dispatch on.
    std::shared_ptr<const ListenerList> snapshot = it->second;
    for (const Listener& listener : *snapshot) listener(_params);
}

}  // namespace Vantorel::Managers
