/*
 * Every enabling starts a timer that deactivates the object, sooner for grinder texts than for
 * others.
 */
#include "screws/RewardScrewText.h"

namespace Vantorel::Game {

void RewardScrewText::on_enabled() {
    start_routine(IE_Hide(grinderText ? kGrinderLife : kLife));
}

rt::Routine RewardScrewText::IE_Hide(float _delay) {
    co_await rt::WaitSeconds{_delay};
    object().set_active(false);
}

}  // namespace Vantorel::Game
