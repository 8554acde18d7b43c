#pragma once
// Keeps a fixed world orientation whatever its parents do.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class ForwardLooker : public rt::Component {
public:
    void on_frame() override;

    static void Reflect(rt::Fields<ForwardLooker>&) {}
};

// Marks a spread layout's object; it has no behaviour.
class WeaponSpreadPositioner : public rt::Component {
public:
    static void Reflect(rt::Fields<WeaponSpreadPositioner>&) {}
};

}  // namespace Vantorel::RunnerGenerator
