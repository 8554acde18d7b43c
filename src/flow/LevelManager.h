#pragma once
// The level scene's directory (runner, light, fog, pool container) and camera switch.

#include <vector>

#include "core/Utilities/SingletonComponent.h"

namespace Vantorel::Managers {

class LevelManager : public Core::Utilities::SingletonComponent<LevelManager> {
public:
    rt::Ref<rt::Object> m_Light_1;
    rt::Ref<rt::Object> m_VerticalFog;
    rt::Ref<rt::Object> m_Runner;
    rt::Ref<rt::Object> m_PoolObjectsContainer;
    std::vector<rt::Ref<rt::VirtualCamera>> m_VCamList;

    // After `delay` seconds (0: the next frame) `cam` gets priority 1 and every other listed camera
    // 0.
    void SelectCamera(rt::VirtualCamera* cam, float delay);

    void on_started() override;

    static void Reflect(rt::Fields<LevelManager>& f) {
        f.field("m_Light_1", &LevelManager::m_Light_1);
        f.field("m_VerticalFog", &LevelManager::m_VerticalFog);
        f.field("m_Runner", &LevelManager::m_Runner);
        f.field("m_PoolObjectsContainer", &LevelManager::m_PoolObjectsContainer);
    }
};

}  // namespace Vantorel::Managers
