/*
 * Opens an SDL window with an OpenGL context, turns SDL events into Input calls, and presents
 * frames that can be read back and saved as PNG. A frame runs from begin_frame() to present(),
 * which copies a double-buffered frame aside before swapping. The flags frame_open_ and presented_
 * record where in that cycle the display stands, and read_frame() uses them to choose between the
 * window's own buffer and the copy. Screenshots go through read_frame() and then save_png(), so
 * they follow the same choice.
 */
#include "platform/video/Display.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/video/GlObjects.h"

namespace rt {

// Holds GL objects, so it has to be destroyed while the context still exists. Width and height are
// those of the storage last allocated; starting at zero makes the first real frame allocate it.
struct Display::KeptFrame {
    gl::Framebuffer framebuffer;
    gl::Renderbuffer renderbuffer;
    int width = 0;
    int height = 0;
    gl::Fence previous_frame;  // offscreen: the frame before the one just presented
};

namespace {

void set_error(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Letters, digits and function keys are mapped by offset, so Key must list each of those runs in
// SDL's order without gaps: SDLK_c is two past SDLK_a and becomes Key::A + 2. Both Enter keys give
// Return.
Key to_key(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

}  // namespace

// Each failure simply returns, and the destructor of the half-built display releases what was
// acquired up to then. That is why every resource is stored in the object as soon as it exists.
std::unique_ptr<Display> Display::open(const DisplayOptions& options, std::string* error) {
    std::unique_ptr<Display> display(new Display());
    display->offscreen_ = options.offscreen;

    // An override hint rather than the environment variable: it beats a driver the user's
    // environment names and does not leak into child processes.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The hint matters only during the call above. It is reset before the result is looked at, so
    // a failed start does not leave it behind for later video starts.
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        set_error(error, std::string("no video device: ") + SDL_GetError());
        return nullptr;
    }
    display->video_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL counts subsystem starts: if video was already running, the call above succeeds without
    // changing the driver and the hint has no effect. Asking for the driver's name catches that
    // case.
    if (options.offscreen && (!driver || std::string_view(driver) != "offscreen")) {
        set_error(error, std::string("video already running on driver ") + (driver ? driver : "?"));
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (options.offscreen ? 0 : SDL_WINDOW_RESIZABLE);
    display->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!display->window_) {
        set_error(error, std::string("cannot create window: ") + SDL_GetError());
        return nullptr;
    }
    display->context_ = SDL_GL_CreateContext(display->window_);
    if (!display->context_) {
        set_error(error, std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // this one.
    if (!options.offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // The attribute set earlier is only a request. What the context really got decides whether
    // present() must keep a copy and where read_frame() looks.
    GLint double_buffered = GL_FALSE;
    glGetIntegerv(GL_DOUBLEBUFFER, &double_buffered);
    display->double_buffered_ = double_buffered == GL_TRUE;
    display->kept_ = std::make_unique<KeptFrame>();
    if (GLenum code = gl::take_error(); code != GL_NO_ERROR) {
        set_error(error, "OpenGL error " + std::to_string(code) + " while opening the display");
        return nullptr;
    }
    return display;
}

// The order matters: the kept GL objects are deleted with their context current, then the context
// goes, then its window, and the video subsystem last. The checks let this run on a display whose
// opening stopped halfway.
Display::~Display() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        kept_.reset();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Maps SDL's device and finger pair to a small id that stays the same while the finger is down.
// Without assign, an unknown finger gives 0, which is free for that use because touch ids start at
// 1. A new finger takes the lowest free id: with 1 and 3 in use it gets 2.
int Display::touch_id(std::int64_t device, std::int64_t finger, bool assign) {
    for (const Touch& t : touches_)
        if (t.device == device && t.finger == finger) return t.id;
    if (!assign) return 0;
    int id = 1;
    while (
        std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; }))
        ++id;
    touches_.push_back({device, finger, id});
    return id;
}

bool Display::pump_events(Input& input) {
    input.begin_frame();
    Vec2 drawable = size();
    input.set_screen_size(drawable);
    input.set_screen_dpi(dpi());
    int window_w = 1, window_h = 1;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    // Mouse coordinates are in window units, which differ from drawable pixels on HiDPI.
    Vec2 scale{drawable.x / static_cast<float>(std::max(window_w, 1)),
               drawable.y / static_cast<float>(std::max(window_h, 1))};
    // Aims at the centre of the window unit and flips y. With a 540x960 window over 1080x1920
    // drawable pixels the scale is 2, so the mouse at (0, 0) becomes (1, 1919).
    auto mouse_point = [&](int x, int y) {
        return Vec2{(static_cast<float>(x) + 0.5f) * scale.x,
                    drawable.y - (static_cast<float>(y) + 0.5f) * scale.y};
    };
    // SDL gives touch positions as fractions of the window with y down, so they scale straight to
    // drawable pixels without the window size.
    auto touch_point = [&](const SDL_TouchFingerEvent& t) {
        return Vec2{t.x * drawable.x, (1.0f - t.y) * drawable.y};
    };

    // A request to close does not end the loop: the remaining events are still delivered, so Input
    // sees the whole frame.
    bool keep_open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keep_open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keep_open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key key = to_key(e.key.keysym.sym);
                // Auto-repeat is dropped, so a held key counts as one press until it is released.
                if (key == Key::Unknown || e.key.repeat) break;
                if (e.type == SDL_KEYDOWN)
                    input.press_key(key);
                else
                    input.release_key(key);
                break;
            }
            // SDL mirrors touches as mouse events and the reverse; each is kept once only.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.finger_down(0, mouse_point(e.button.x, e.button.y));
                else
                    input.finger_up(0, mouse_point(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.finger_move(0, mouse_point(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Only a finger going down may claim an id. Motion or lifting of a finger not on
                // the list yields 0 and is ignored below.
                int id = touch_id(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id == 0) break;
                if (e.type == SDL_FINGERDOWN) {
                    input.finger_down(id, touch_point(e.tfinger));
                } else if (e.type == SDL_FINGERMOTION) {
                    input.finger_move(id, touch_point(e.tfinger));
                } else {
                    input.finger_up(id, touch_point(e.tfinger));
                    // The id is freed after the lift has been passed on, so the next finger to go
                    // down can reuse it.
                    std::erase_if(touches_, [&](const Touch& t) { return t.id == id; });
                }
                break;
            }
            default:
                break;
        }
    }
    return keep_open;
}

Vec2 Display::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Display::dpi() const {
    int index = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    // A failed query and a density of zero both come out as 0, the value for unknown.
    if (index < 0 || SDL_GetDisplayDPI(index, &diagonal, &horizontal, &vertical) != 0) return 0.0f;
    return diagonal > 0.0f ? diagonal : 0.0f;
}

void Display::begin_frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Vec2 s = size();
    glViewport(0, 0, static_cast<GLsizei>(s.x), static_cast<GLsizei>(s.y));
    frame_open_ = true;
}

// Must run before the swap, while the back buffer still holds the finished frame. The GL objects
// are made on first use and kept for later frames.
void Display::keep_presented_frame() {
    Vec2 s = size();
    int w = static_cast<int>(s.x), h = static_cast<int>(s.y);
    KeptFrame& k = *kept_;
    if (!k.framebuffer) k.framebuffer = gl::Framebuffer::make();
    if (!k.renderbuffer) k.renderbuffer = gl::Renderbuffer::make();
    glBindFramebuffer(GL_FRAMEBUFFER, k.framebuffer.id());
    // Storage is allocated anew only when the drawable size changes; otherwise the copy overwrites
    // the previous one.
    if (w != k.width || h != k.height) {
        glBindRenderbuffer(GL_RENDERBUFFER, k.renderbuffer.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  k.renderbuffer.id());
        k.width = w;
        k.height = h;
    }
    // Binding GL_FRAMEBUFFER above set both the read and the draw target. Only the read side moves
    // to the window here, so the blit goes from the window into the kept buffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Display::present() {
    if (double_buffered_) keep_presented_frame();
    SDL_GL_SwapWindow(window_);
    // Nothing throttles an offscreen surface: without waiting the driver queues frame after
    // frame and its memory grows with each. Waiting for the frame before this one keeps at
    // most one frame in flight while the next is being built.
    if (offscreen_) {
        // This fence marks the end of the frame just swapped, but the wait is on the one before
        // it. If that wait does not succeed, glFinish drains all the work instead.
        gl::Fence done = gl::Fence::place();
        if (!kept_->previous_frame.wait(5'000'000'000ull)) glFinish();
        kept_->previous_frame = std::move(done);
    }
    frame_open_ = false;
    presented_ = true;
}

// Leaves the caller's image untouched on failure, since it is filled only after the read has
// passed its error check. Pixels are read from the window or the kept copy and turned the right
// way up.
bool Display::read_frame(FrameImage& out) {
    if (!frame_open_ && !presented_) return false;
    int w = 0, h = 0;
    if (frame_open_ || !double_buffered_) {
        // A single-buffered surface still holds the presented frame after the swap.
        Vec2 s = size();
        w = static_cast<int>(s.x);
        h = static_cast<int>(s.y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    } else {
        // The kept copy has its own size, which can differ from the window's if that was resized
        // after the frame was presented.
        w = kept_->width;
        h = kept_->height;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_->framebuffer.id());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    if (w <= 0 || h <= 0) return false;

    std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<unsigned char> bottom_up(row * static_cast<std::size_t>(h));
    // Errors left by other drawing code must not fail this read.
    gl::take_error();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (GLenum code = gl::take_error(); code != GL_NO_ERROR) {
        log_warning("[Display] reading the frame: OpenGL error " + std::to_string(code));
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(bottom_up.size());
    for (int y = 0; y < h; ++y) {
        // OpenGL returns the bottom row first. With a height of 3, output row 0 comes from source
        // row 2 and output row 2 from source row 0.
        const unsigned char* src = bottom_up.data() + row * static_cast<std::size_t>(h - 1 - y);
        std::copy(src, src + row, out.rgba.data() + row * static_cast<std::size_t>(y));
    }
    return true;
}

bool Display::save_screenshot(const std::filesystem::path& file) {
    FrameImage image;
    // read_frame() makes the same test, but checking here lets the log tell an undrawn frame from
    // a failed read.
    if (!frame_open_ && !presented_) {
        log_warning("screenshot " + file.string() + ": nothing drawn yet");
        return false;
    }
    if (!read_frame(image)) {
        log_warning("screenshot " + file.string() + ": the frame cannot be read");
        return false;
    }
    return save_png(image, file);
}

// Takes the image by value, so forcing alpha to opaque changes this copy and not the caller's
// pixels.
bool save_png(FrameImage image, const std::filesystem::path& file) {
    // The writer is given just a pointer and the dimensions, so the buffer must hold exactly width
    // times height times 4 bytes or it could read past the end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        log_warning("picture " + file.string() + ": no pixels to write");
        return false;
    }
    // Opaque: a frame cleared with a transparent colour must not come out see-through.
    for (std::size_t x = 3; x < image.rgba.size(); x += 4) image.rgba[x] = 255;
    // The error code keeps create_directories from throwing and is not examined: if the folder is
    // missing, opening the PNG fails and that is logged below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Rows are already top first, so stbi's process-wide flip setting stays untouched.
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        log_warning("picture " + file.string() + ": cannot write the PNG");
        return false;
    }
    return true;
}

}  // namespace rt
