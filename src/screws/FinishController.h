#pragma once
// The finish line: the runner crossing it ends the shooting run ("OnFinish").

#include "interactables/Interactable.h"

namespace Vantorel::RunnerGenerator {

class FinishController : public Interactable {
public:
    void OnInteraction(rt::Collider& _collider) override;

    static void Reflect(rt::Fields<FinishController>& f) { f.include<Interactable>(); }
};

}  // namespace Vantorel::RunnerGenerator
