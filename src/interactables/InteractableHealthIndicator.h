#pragma once
// A piece's health as world text. The first frame of play shows the starting health with its
// prefix and postfix; once the piece says it was hit, the number eases towards the current
// health and is shown bare.

#include <string>

#include "interactables/Interactable.h"
#include "platform/Runtime.h"
#include "platform/ui/TextLabel.h"

namespace Vantorel::UI {

class InteractableHealthIndicator : public rt::Component {
public:
    float m_LerpSpeed = 3.0f;
    std::string m_PretFix;
    std::string m_PostFix;
    rt::Ref<rt::TextLabel> m_TxtValue;
    float m_CurrentValue = 0.0f;
    rt::Ref<RunnerGenerator::Interactable> interactable;
    bool hitted = false;
    bool runnerStarted = false;

    void on_enabled() override;
    void on_frame() override;

    void UpdateElements();
    void Setup() {}

    static void Reflect(rt::Fields<InteractableHealthIndicator>& f) {
        f.field("m_LerpSpeed", &InteractableHealthIndicator::m_LerpSpeed);
        f.field("m_PretFix", &InteractableHealthIndicator::m_PretFix);
        f.field("m_PostFix", &InteractableHealthIndicator::m_PostFix);
        f.field("m_TxtValue", &InteractableHealthIndicator::m_TxtValue);
    }

private:
    // The piece's current health; false when it has no damageable module to read.
    bool ReadHealth(float& _health) const;
    void Show(const std::string& _text);
};

}  // namespace Vantorel::UI
