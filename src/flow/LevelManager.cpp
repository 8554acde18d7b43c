#include "flow/LevelManager.h"

#include "core/Utilities/Utilities.h"

namespace Vantorel::Managers {

void LevelManager::on_started() {
    m_VCamList.clear();
    for (rt::VirtualCamera* cam : rt::Engine::current().find_all<rt::VirtualCamera>())
        m_VCamList.emplace_back(cam);
}

void LevelManager::SelectCamera(rt::VirtualCamera* cam, float delay) {
    rt::Ref<LevelManager> self(this);
    rt::Ref<rt::VirtualCamera> chosen(cam);
    Core::Utilities::Utilities::DelayedCall(delay, [self, chosen] {
        LevelManager* manager = self.get();
        if (!manager) return;
        for (const auto& c : manager->m_VCamList)
            if (rt::VirtualCamera* camera = c.get()) camera->set_priority(c == chosen ? 1 : 0);
    });
}

}  // namespace Vantorel::Managers
