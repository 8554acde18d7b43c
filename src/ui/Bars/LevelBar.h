#pragma once
// The level bar: "Level N" for the current level, written each time it is enabled.

#include "platform/Runtime.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/TextLabel.h"

namespace Vantorel::UI {

class LevelBar : public rt::Component {
public:
    rt::Ref<rt::TextLabel> m_LevelText;
    rt::Ref<rt::FeedbackPlayer> m_ShowFeedback;

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    static void Reflect(rt::Fields<LevelBar>& f) {
        f.field("m_LevelText", &LevelBar::m_LevelText);
        f.field("m_ShowFeedback", &LevelBar::m_ShowFeedback);
    }
};

}  // namespace Vantorel::UI
