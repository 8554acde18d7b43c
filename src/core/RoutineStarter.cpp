/*
 * Start puts the routine on a new object, and Carry destroys that object once the routine ends.
 */
#include "core/RoutineStarter.h"

namespace Vantorel::Core {

rt::RoutineHandle RoutineStarter::Start(rt::Routine _routine, std::string _name) {
    rt::Object* carrier = rt::Object::create(_name + "_routine");
    auto* starter = carrier->add_component<RoutineStarter>();
    return starter->start_routine(Carry(std::move(_routine), rt::Ref<rt::Object>(carrier)),
                                  std::move(_name));
}

rt::Routine RoutineStarter::Carry(rt::Routine _routine, rt::Ref<rt::Object> _carrier) {
    co_await std::move(_routine);
    // Held as a Ref across the wait, because the carrier may be gone by now.
    if (rt::Object* carrier = _carrier.get()) rt::destroy(carrier);
}

}  // namespace Vantorel::Core
