/*
 * Sends pointer clicks and direct presses through one live-and-interactable check before on_click.
 */
#include "platform/ui/Button.h"

namespace rt {

void Button::press() {
    if (!is_live() || !is_interactable()) return;
    on_click.invoke();
}

void Button::on_pointer_click(const PointerEvent&) {
    press();
}

}  // namespace rt
