#pragma once
// One platform of the ending run: shows its multiplier ("X3") and colour, sweeps a highlight
// when the runner reaches it, keeps the farthest platform ever reached as the player's record
// and tells whether it was the last one ("TriggerFinishPlatform").

#include <cstdint>

#include "interactables/Interactable.h"
#include "platform/base/Curve.h"
#include "platform/ui/TextLabel.h"

namespace Vantorel::RunnerGenerator {

class EndingGroundController : public Interactable {
public:
    rt::Ref<rt::Renderer> GraphicsRenderer;
    rt::Ref<rt::TextLabel> MultiplyText;
    rt::Color RuntimeColor;
    rt::Gradient SelectionColorGradient;
    rt::Ref<rt::Object> m_RefEndingObject;
    rt::Ref<rt::Object> m_EndingObjectContainer;
    std::int32_t m_ChildIndex = 0;
    bool m_isLast = false;

    // A platform has no modules to find.
    void on_enabled() override {}
    void OnInteraction(rt::Collider& _collider) override;

    void IsLastCheck();
    void ChangeColor(rt::Color _color, int _multiplier);
    void SetColor();
    void Select();
    rt::Routine SelectGroundCO(rt::PropertyBlock _block);

    static void Reflect(rt::Fields<EndingGroundController>& f) {
        f.include<Interactable>();
        f.field("GraphicsRenderer", &EndingGroundController::GraphicsRenderer);
        f.field("MultiplyText", &EndingGroundController::MultiplyText);
        f.field("RuntimeColor", &EndingGroundController::RuntimeColor);
        f.field("SelectionColorGradient", &EndingGroundController::SelectionColorGradient);
        f.field("m_RefEndingObject", &EndingGroundController::m_RefEndingObject);
        f.field("m_EndingObjectContainer", &EndingGroundController::m_EndingObjectContainer);
        f.field("m_isLast", &EndingGroundController::m_isLast);
    }
};

}  // namespace Vantorel::RunnerGenerator
