#pragma once
// The window, its OpenGL 3.3 core context, event input and an immediate 2D overlay of
// rectangles and text. With offscreen set it needs no window system, for screenshots in CI.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/Input.h"
#include "platform/video/FontAtlas.h"

struct SDL_Window;

namespace rt {

struct DisplayOptions {
    int width = 540;  // portrait, phone-like
    int height = 960;
    std::string title = "Vantorel";
    bool offscreen = false;
    std::filesystem::path assets_root;  // the font is assets_root / "Fonts/DejaVuSans.ttf"
};

// All positions are drawable pixels, i.e. the space of size().
class Display {
public:
    // nullptr plus a reason in *error when the font, video device or context is unavailable.
    static std::unique_ptr<Display> open(const DisplayOptions& options, std::string* error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Starts the input frame and feeds it this frame's events: the left mouse button is
    // finger 0, touches are fingers 1 and up (lowest free id first). Positions have their
    // origin at the bottom-left, y up. Returns false once closing the window was asked for.
    bool pump_events(Input& input);

    Vec2 size() const;
    void begin_frame(Color clear);

    // Overlay, origin top-left, y down; drawn in call order over the frame at present().
    void fill_rect(Vec2 top_left, Vec2 size, Color color);
    // anchor is the top of the text; its x is the left edge, centre or right edge per align.
    void draw_text(Vec2 anchor, float pixel_height, std::string_view utf8, Color color,
                   TextAlign align = TextAlign::Left);
    Vec2 measure_text(float pixel_height, std::string_view utf8) const;

    void present();

    // Writes the frame as an opaque RGBA PNG, top row first: the frame being drawn if
    // begin_frame was called since the last present, else the last presented one.
    bool save_screenshot(const std::filesystem::path& file);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    struct Touch {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };

    Display() = default;
    bool init_gl(std::string* error);
    void flush_overlay();
    void keep_presented_frame();
    int touch_id(std::int64_t device, std::int64_t finger, bool assign);
    void push_quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color color);

    std::unique_ptr<FontAtlas> font_;
    bool video_started_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool double_buffered_ = false;
    bool frame_open_ = false;
    bool presented_ = false;

    unsigned program_ = 0;
    int screen_uniform_ = -1;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned atlas_texture_ = 0;
    std::vector<Vertex> vertices_;

    // Swapping leaves the back buffer undefined and the front buffer is not reliably
    // readable, so double-buffered windows copy each frame here before the swap.
    unsigned kept_framebuffer_ = 0;
    unsigned kept_renderbuffer_ = 0;
    int kept_width_ = 0;
    int kept_height_ = 0;

    std::vector<Touch> touches_;
};

}  // namespace rt
