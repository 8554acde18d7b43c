/*
 * Changes a fade group's interactable flag and has the live selectables below re-evaluate at once,
 * so their colours follow it.
 */
#include "platform/ui/Effects.h"

#include "platform/scene/Object.h"
#include "platform/ui/Selectable.h"

namespace rt {

void FadeGroup::set_interactable(bool value) {
    if (interactable == value) return;
    interactable = value;
    for (Selectable* s : object().get_components_in_children<Selectable>())
        if (s->is_live()) s->refresh_state();
}

}  // namespace rt
