#pragma once
// Carries one fire-and-forget routine on its own object in the active scene, so the
// routine ends when that scene is unloaded.

#include <string>

#include "platform/Runtime.h"

namespace Vantorel::Core {

class RoutineStarter : public rt::Component {
public:
    static rt::RoutineHandle Start(rt::Routine _routine, std::string _name);

private:
    static rt::Routine Carry(rt::Routine _routine, rt::Ref<rt::Object> _carrier);
};

}  // namespace Vantorel::Core
