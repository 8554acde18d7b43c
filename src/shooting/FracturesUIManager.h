#pragma once
// Flies the fragments of broken evolve-block layers to the HUD point the game screen names,
// shrinking them away on the way.

#include <vector>

#include "platform/Runtime.h"
#include "platform/ui/UiRect.h"

namespace Vantorel::Game {

class FracturesUIManager : public rt::Component {
public:
    static constexpr float kFlightDelay = 1.0f;
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kScaleDelay = 0.2f;
    static constexpr float kScaleTime = 0.5f;

    // Every fragment handed over so far; the list only grows.
    std::vector<rt::Ref<rt::Object>> targetObjects;

    void GoToWeaponSlider();

    // The UI rectangle's place on the screen through a camera (origin bottom-left corner).
    static rt::Rect UIRectToScreenSpace(const rt::UiRect& _transform, const rt::Camera& _cam,
                                        bool _cutDecimals);

    // The game screen lives in another scene; it names its tip point here while it exists.
    static void SetTipPoint(rt::UiRect* _tipPoint) { s_TipPoint.reset(_tipPoint); }
    static rt::UiRect* TipPoint() { return s_TipPoint.get(); }

    static void Reflect(rt::Fields<FracturesUIManager>&) {}

private:
    rt::Routine IE_GoToEvolveBar(rt::Ref<rt::Object> targetObject, float delay);
    rt::Routine IE_ScaleDown(rt::Ref<rt::Object> target, float delay);

    static inline rt::Ref<rt::UiRect> s_TipPoint;
};

}  // namespace Vantorel::Game
