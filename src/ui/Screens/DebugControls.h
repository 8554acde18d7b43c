#pragma once
// Shows its controls (the game screen's debug buttons) only while the remote debug switch is
// on, checked each time the component is enabled.

#include <vector>

#include "platform/Runtime.h"

namespace Vantorel::UI {

class DebugControls : public rt::Component {
public:
    std::vector<rt::Ref<rt::Object>> m_Controls;

    void on_enabled() override;

    static void Reflect(rt::Fields<DebugControls>& f) {
        f.field("m_Controls", &DebugControls::m_Controls);
    }
};

}  // namespace Vantorel::UI
