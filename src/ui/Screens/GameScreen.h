#pragma once
// The in-game screen while a level is played: a coin burst when coins are collected with an
// effect, the tip point that broken evolve-block fragments fly to, and debug buttons.

#include "platform/ui/UiRect.h"
#include "platform/ui/UiParticleEmitter.h"
#include "ui/Core/Screen.h"

namespace Vantorel::UI {

class GameScreen : public Core::UI::Screen<GameScreen> {
public:
    rt::Ref<rt::UiParticleEmitter> m_MoneyParticle;
    rt::Ref<rt::UiRect> m_TipPoint;

    void on_enabled() override;
    void on_disabled() override;

    // "OnCollectMoney": with "_isUIEffectActive" the burst starts from "_uiEffectStartTransform"
    // (the emitter's own place without one).
    void OnCollectMoney(const Managers::EventParams* _params);

    // Debug controls.
    void OnClickIncreaseCoin();
    void OnClickDecreaseCoin();
    void OnClickFinishLevel();
    void OnClickCompleteLevel();
    void OnClickFailLevel();

    static void Reflect(rt::Fields<GameScreen>& f);
};

}  // namespace Vantorel::UI
