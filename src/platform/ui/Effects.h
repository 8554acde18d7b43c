#pragma once
// Small components that change how a UI subtree draws or takes pointers.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

// Draws the graphics of its object once more, offset and in one colour, behind them.
class Shadow : public Component {
public:
    Color effect_color{0, 0, 0, 0.5f};
    Vec2 effect_distance{4.0f, -4.0f};  // canvas units
    bool use_graphic_alpha = true;      // the shadow fades with its graphic

    static void Reflect(Fields<Shadow>& f) {
        f.field("m_EffectColor", &Shadow::effect_color);
        f.field("m_EffectDistance", &Shadow::effect_distance);
        f.field("m_UseGraphicAlpha", &Shadow::use_graphic_alpha);
    }
};

// Fades a whole subtree (its alpha multiplies into every graphic below) and can switch off
// its buttons or let pointers through.
class FadeGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;     // false: selectables below are Disabled
    bool blocks_pointers = true;  // false: pointers pass through its graphics
    bool ignore_parent_groups = false;

    // Changes interactable and shows it on the selectables below at once.
    void set_interactable(bool value);

    static void Reflect(Fields<FadeGroup>& f) {
        f.field("m_Alpha", &FadeGroup::alpha);
        f.field("m_Interactable", &FadeGroup::interactable);
        f.field("m_BlocksPointers", &FadeGroup::blocks_pointers);
        f.field("m_IgnoreParentGroups", &FadeGroup::ignore_parent_groups);
    }
};

// Clips its object and everything below to its rectangle on screen (drawing and pointers).
class ClipRect : public Component {
public:
    static void Reflect(Fields<ClipRect>&) {}
};

}  // namespace rt
