#pragma once
// What a level-loop state does while it is current.

#include "platform/Runtime.h"

namespace Vantorel::Core::LevelLoop {

class StateAction : public rt::DataAsset {
public:
    // The state stays current until this routine ends.
    virtual rt::Routine Action() = 0;
    // Puts run-time data, and any ring links the action owns, back to their start values.
    virtual void Reset() {}
};

}  // namespace Vantorel::Core::LevelLoop
