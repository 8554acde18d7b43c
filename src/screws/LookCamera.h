#pragma once
// Keeps a world label facing away from the main camera, so its text reads from where the
// camera stands.

#include "platform/Runtime.h"

namespace Vantorel::Game {

class LookCamera : public rt::Component {
public:
    void on_frame() override;

    static void Reflect(rt::Fields<LookCamera>&) {}
};

}  // namespace Vantorel::Game
