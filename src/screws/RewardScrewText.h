#pragma once
// A pooled reward text ("+12 Damage") that puts itself away a moment after it shows.

#include "platform/Runtime.h"

namespace Vantorel::Game {

class RewardScrewText : public rt::Component {
public:
    static constexpr float kGrinderLife = 0.5f;
    static constexpr float kLife = 3.0f;

    bool grinderText = false;

    void on_enabled() override;

    static void Reflect(rt::Fields<RewardScrewText>& f) {
        f.field("grinderText", &RewardScrewText::grinderText);
    }

private:
    rt::Routine IE_Hide(float _delay);
};

}  // namespace Vantorel::Game
