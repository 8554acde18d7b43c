#pragma once
// A barrier that moves across the road (its movement module does the moving); it acts as
// any obstacle.

#include "interactables/Obstacles/Obstacle.h"

namespace Vantorel::RunnerGenerator {

class ObstacleSpeeder : public Obstacle {
public:
    static void Reflect(rt::Fields<ObstacleSpeeder>& f) { f.include<Obstacle>(); }
};

}  // namespace Vantorel::RunnerGenerator
