#pragma once
// Until the finish line and the ending run exist, a level ends where its road does: while
// playing, once the level runner's path follower stands at its path's end, the level is
// finished and completed through the game manager, as the game screen's debug button does.

#include "platform/Runtime.h"

namespace Vantorel::Managers {

class LevelEndWatcher : public rt::Component {
public:
    // None: the follower on the level manager's runner.
    rt::Ref<rt::PathFollower> m_PathFollower;

    void on_frame() override;

    bool HasCompleted() const { return m_HasCompleted; }

    static void Reflect(rt::Fields<LevelEndWatcher>& f) {
        f.field("m_PathFollower", &LevelEndWatcher::m_PathFollower);
    }

private:
    rt::PathFollower* Follower();

    bool m_HasCompleted = false;
};

}  // namespace Vantorel::Managers
