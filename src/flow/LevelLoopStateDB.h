#pragma once
// Every state of the level-loop ring; the first item is where the ring starts.

#include "core/Data/Database.h"
#include "core/LevelLoop/State.h"

namespace Vantorel::LevelLoop {

class LevelLoopStateDB : public Core::Data::Database<LevelLoopStateDB, Core::LevelLoop::State> {};

}  // namespace Vantorel::LevelLoop
