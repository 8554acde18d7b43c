#pragma once
// The prop on the last platform. When the runner reaches that platform it takes over the
// camera, stops the runner, clears the finish record and completes the level 1.5 s later.

#include "core/EventParams.h"
#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::Game {

class EndingObject : public rt::Component {
public:
    static constexpr float kCompleteDelay = 1.5f;

    rt::Ref<rt::Object> m_SpawnContainer;  // authored; not read
    rt::Ref<rt::VirtualCamera> m_Vcam;
    rt::Ref<rt::FeedbackPlayer> m_ShowFeedbacks;

    void on_enabled() override;
    void on_disabled() override;

    void OnTriggerFinishPlatform(const Managers::EventParams* _params);
    void Show();
    void Setup() {}

    static void Reflect(rt::Fields<EndingObject>& f) {
        f.field("m_SpawnContainer", &EndingObject::m_SpawnContainer);
        f.field("m_Vcam", &EndingObject::m_Vcam);
        f.field("m_ShowFeedbacks", &EndingObject::m_ShowFeedbacks);
    }
};

}  // namespace Vantorel::Game
