/*
 * Serves the running level in two ways: at program start it hands the pooler a function that looks
 * up the current level's container, and once started it gathers the virtual cameras so that
 * SelectCamera can raise one above the rest.
 */
#include "flow/LevelManager.h"

#include "core/Pooler.h"
#include "core/Utilities/Utilities.h"

namespace Vantorel::Managers {

namespace {

rt::Object* LevelPoolContainer() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->m_PoolObjectsContainer.get() : nullptr;
}

// Set before any scene loads, wherever the level manager is part of the program.
[[maybe_unused]] const bool g_PoolsFillTheLevelContainer =
    (Pooler::SetContainerSource(&LevelPoolContainer), true);

}  // namespace

void LevelManager::on_started() {
    m_VCamList.clear();
    for (rt::VirtualCamera* cam : rt::Engine::current().find_all<rt::VirtualCamera>())
        m_VCamList.emplace_back(cam);
}

// The delayed call holds references and looks them up when it runs, as the manager or a camera may
// be gone by then. A camera outside the list leaves all listed ones at 0.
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
