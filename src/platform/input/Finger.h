#pragma once
// One finger on the screen (the mouse is finger 0; touch fingers are 1 and up).

#include "platform/base/Math.h"

namespace rt {

// Positions are window pixels, origin bottom-left.
struct Finger {
    int id = 0;
    Vec2 position;
    Vec2 delta;            // movement since the previous frame
    bool began = false;    // touched down this frame
    bool ended = false;    // lifted this frame (still listed for this one frame)
    bool over_ui = false;  // went down on a UI element that takes pointers
};

}  // namespace rt
