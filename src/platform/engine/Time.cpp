/*
 * Holds the single process-wide clock behind the read-only and mutable accessors.
 */
#include "platform/engine/Time.h"

namespace rt {

namespace {
FrameClock g_clock;
}

const FrameClock& frame_clock() {
    return g_clock;
}
FrameClock& mutable_frame_clock() {
    return g_clock;
}

}  // namespace rt
