#pragma once
// Draws a frame into the current GL context: the 3D scene through every camera, then the
// UI draw list over it. Built by the executable when pixels are wanted (a window or a
// screenshot); headless runs build none. Needs an open Display (its context current).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UiDrawList.h"
#include "platform/video/Font.h"
#include "platform/video/FrameStats.h"
#include "platform/video/ShaderSource.h"

namespace rt {

class FrameRenderer {
public:
    // Loads the font from assets_root / "Fonts" and builds the shaders for the target;
    // nullptr plus a reason in *error when either fails.
    static std::unique_ptr<FrameRenderer> create(const std::filesystem::path& assets_root,
                                                 std::string* error,
                                                 ShaderTarget target = ShaderTarget::Desktop);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Starts counting a new frame's cost.
    void begin_frame() { stats_ = {}; }
    // Every enabled camera of the loaded scenes, in ascending depth, each after the
    // listeners beside it had their say; just the default sky when there is no camera.
    void draw_scene(Vec2 pixel_size);
    void draw_ui(const UiDrawList& list, Vec2 pixel_size);

    const FrameStats& stats() const { return stats_; }
    // What the last camera drew.
    const DrawList& draw_list() const { return list_; }
    const Font& font() const { return *font_; }
    std::shared_ptr<const Font> shared_font() const { return font_; }

private:
    struct Gpu;
    FrameRenderer();

    std::shared_ptr<const Font> font_;
    std::unique_ptr<Gpu> gpu_;
    DrawList list_;
    FrameStats stats_;
};

}  // namespace rt
