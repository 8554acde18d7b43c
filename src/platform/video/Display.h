#pragma once
// The window (or, offscreen, a surface without any window system), its OpenGL 3.3 core
// context, event input, presenting and screenshots. Drawing is the FrameRenderer's.
//
// Offscreen, at most one presented frame is left unfinished: nothing else throttles them,
// and a driver that queues unfinished frames grows its memory with every one.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/Input.h"

struct SDL_Window;

namespace rt {

struct DisplayOptions {
    int width = 540;  // portrait, phone-like
    int height = 960;
    std::string title = "Vantorel";
    bool offscreen = false;
    bool vsync = true;  // windows only
};

// Pixels read back from the frame: RGBA, top row first.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<int, 4> at(int x, int y) const {
        const std::uint8_t* p =
            rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                              4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Writes an image (made opaque) as a PNG; false, logged, when it cannot.
bool save_png(FrameImage image, const std::filesystem::path& file);

// All positions are drawable pixels, i.e. the space of size().
class Display {
public:
    // nullptr plus a reason in *error when the video device or the context is unavailable.
    static std::unique_ptr<Display> open(const DisplayOptions& options, std::string* error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Starts the input frame and feeds it this frame's events and the screen's size and
    // density: the left mouse button is finger 0, touches are fingers 1 and up (lowest free
    // id first). Positions have their origin at the bottom-left, y up. Returns false once
    // closing the window was asked for.
    bool pump_events(Input& input);

    Vec2 size() const;
    // Dots per inch of the window's display; 0 when the platform does not say.
    float dpi() const;
    bool offscreen() const { return offscreen_; }

    // Binds the window's framebuffer for a new frame.
    void begin_frame();
    void present();

    // The frame being drawn if begin_frame was called since the last present, else the
    // last presented one; false when nothing was drawn yet.
    bool read_frame(FrameImage& out);
    // The same as an opaque RGBA PNG.
    bool save_screenshot(const std::filesystem::path& file);

private:
    struct Touch {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };

    Display() = default;
    void keep_presented_frame();
    int touch_id(std::int64_t device, std::int64_t finger, bool assign);

    bool video_started_ = false;
    bool offscreen_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool double_buffered_ = false;
    bool frame_open_ = false;
    bool presented_ = false;

    // Swapping leaves the back buffer undefined and the front buffer is not reliably
    // readable, so double-buffered windows copy each frame there before the swap.
    struct KeptFrame;
    std::unique_ptr<KeptFrame> kept_;

    std::vector<Touch> touches_;
};

}  // namespace rt
