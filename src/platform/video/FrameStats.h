#pragma once
// What drawing one frame cost, for the benchmark and the tests.

namespace rt {

struct FrameStats {
    int draw_calls = 0;  // every glDraw* of the frame
    int instances = 0;   // mesh instances drawn
    int triangles = 0;
    int cameras = 0;
    int ui_quads = 0;
    int ui_glyphs = 0;
    int world_glyphs = 0;
};

}  // namespace rt
