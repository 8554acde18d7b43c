#pragma once
// A selectable that raises its click event when a press that began on it is released over
// it while it is interactable. Content binds the click to methods by name:
//
//     {"type": "Button", "fields": {"m_OnClick": [{"target": {"ref": 12},
//                                                  "method": "OnClickPlayBtn"}]}}
//
// and code adds listeners with on_click.add_listener(...).

#include "platform/reflect/Binding.h"
#include "platform/ui/Selectable.h"

namespace rt {

class Button : public Selectable {
public:
    Event<> on_click;

    // Raises the click as a pointer would (interactable buttons only).
    void press();

    void on_pointer_click(const PointerEvent& e) override;

    static void Reflect(Fields<Button>& f) {
        f.include<Selectable>();
        f.field("m_OnClick", &Button::on_click);
    }
};

}  // namespace rt
