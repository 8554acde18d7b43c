/*
 * Clones the hat template into its container at start, then plays the drop feedback on the event
 * m_DropType selects.
 */
#include "interactables/ModuleDropHat.h"

namespace Vantorel::Game {

void ModuleDropHat::CustomizeHatObject() {
    if (!m_UseModule) return;
    rt::Object* hat = m_RefHatObject.get();
    if (!hat) return;
    rt::Object* clone = rt::instantiate(*hat, m_HatObjectContainer.get());
    if (!clone) return;
    // Clearing the offset and rotation seats the clone exactly on its container.
    clone->transform().set_local_position(rt::Vec3{});
    clone->transform().set_local_euler_angles(rt::Vec3{});
}

void ModuleDropHat::DropHat() {
    if (!m_UseModule) return;
    if (rt::FeedbackPlayer* feedback = m_DropHatFeedbacks.get()) feedback->play();
}

}  // namespace Vantorel::Game
