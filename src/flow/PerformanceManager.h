#pragma once
// Debug tools as the remote switches say, the low-memory response, and the debug restart.

#include "core/Utilities/SingletonComponent.h"

namespace Vantorel::Managers {

class PerformanceManager : public Core::Utilities::SingletonComponent<PerformanceManager> {
public:
    rt::Ref<rt::Object> m_FPSCounter;
    rt::Ref<rt::Object> m_DebugConsole;

    void Setup();
    void OnLowMemory();
    // Restarts the game at the 1-based level number _level.
    void LoadLevel(int _level);

    void on_low_memory() override { OnLowMemory(); }

    static void Reflect(rt::Fields<PerformanceManager>& f) {
        f.field("m_FPSCounter", &PerformanceManager::m_FPSCounter);
        f.field("m_DebugConsole", &PerformanceManager::m_DebugConsole);
    }
};

}  // namespace Vantorel::Managers
