#pragma once
// The health of one layer of an evolve block.

#include "platform/Runtime.h"

namespace Vantorel::Game {

class EvolveCollectibleLayer : public rt::Component {
public:
    float health = 0.0f;

    static void Reflect(rt::Fields<EvolveCollectibleLayer>& f) {
        f.field("health", &EvolveCollectibleLayer::health);
    }
};

}  // namespace Vantorel::Game
