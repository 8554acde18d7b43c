#include "core/EventManager.h"

namespace Vantorel::Managers {

void EventManager::awake() {
    SetInstance();
    Init();
}

void EventManager::Init() {
    if (!m_EventDictionary)
        m_EventDictionary = std::make_unique<std::map<std::string, ListenerList>>();
}

void EventManager::StartListening(const std::string& _eventName, Listener _listener) {
    EventManager* bus = Instance();
    if (!bus) {
        Core::Logger::LogWarning("EventManager",
                                 "no event bus; '" + _eventName + "' listener dropped");
        return;
    }
    bus->Init();
    (*bus->m_EventDictionary)[_eventName].push_back(std::move(_listener));
}

void EventManager::StopListening(const std::string& _eventName, const Listener& _listener) {
    EventManager* bus = Exists() ? Instance() : nullptr;
    if (!bus || !bus->m_EventDictionary) return;
    auto it = bus->m_EventDictionary->find(_eventName);
    if (it == bus->m_EventDictionary->end()) return;
    ListenerList& list = it->second;
    for (auto l = list.rbegin(); l != list.rend(); ++l) {
        if (*l == _listener) {
            list.erase(std::next(l).base());
            return;
        }
    }
}

void EventManager::TriggerEvent(const std::string& _eventName, const EventParams* _params) {
    if (s_Trace) s_Trace(_eventName, _params);
    EventManager* bus = Instance();
    if (!bus || !bus->m_EventDictionary) return;
    auto it = bus->m_EventDictionary->find(_eventName);
    if (it == bus->m_EventDictionary->end() || it->second.empty()) return;
    // The list as stored now: changes made by listeners count from the next dispatch on.
    ListenerList snapshot = it->second;
    for (const Listener& listener : snapshot) listener(_params);
}

}  // namespace Vantorel::Managers
