#include "platform/video/Display.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <system_error>

#include "platform/base/Log.h"

namespace rt {

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// A negative u marks an untextured rectangle, so text and rectangles share one draw call
// and keep their call order.
const char* const kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    float coverage = v_uv.x < 0.0 ? 1.0 : texture(u_atlas, v_uv).r;
    o_color = vec4(v_color.rgb, v_color.a * coverage);
}
)";

void set_error(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

GLuint compile_shader(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    set_error(error, std::string("overlay shader does not compile: ") + log);
    glDeleteShader(shader);
    return 0;
}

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

std::unique_ptr<Display> Display::open(const DisplayOptions& options, std::string* error) {
    // The font first: a wrong assets root is then reported the same with or without a display.
    std::unique_ptr<Display> display(new Display());
    display->font_ = FontAtlas::load(options.assets_root / "Fonts" / "DejaVuSans.ttf", error);
    if (!display->font_) return nullptr;

    // An override hint rather than the environment variable: it beats a driver the user's
    // environment names and does not leak into child processes.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        set_error(error, std::string("no video device: ") + SDL_GetError());
        return nullptr;
    }
    display->video_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (options.offscreen && (!driver || std::string_view(driver) != "offscreen")) {
        set_error(error, std::string("video already running on driver ") + (driver ? driver : "?"));
        return nullptr;
    }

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
    if (!options.offscreen) SDL_GL_SetSwapInterval(1);
    if (!display->init_gl(error)) return nullptr;
    return display;
}

bool Display::init_gl(std::string* error) {
    GLint double_buffered = GL_FALSE;
    glGetIntegerv(GL_DOUBLEBUFFER, &double_buffered);
    double_buffered_ = double_buffered == GL_TRUE;

    GLuint vs = compile_shader(GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fs = vs ? compile_shader(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        set_error(error, std::string("overlay shader does not link: ") + log);
        return false;
    }
    screen_uniform_ = glGetUniformLocation(program_, "u_screen");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_atlas"), 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    glBindVertexArray(0);

    glGenTextures(1, &atlas_texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->width(), font_->height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_->coverage().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (GLenum code = glGetError(); code != GL_NO_ERROR) {
        set_error(error, "OpenGL error " + std::to_string(code) + " while setting up the overlay");
        return false;
    }
    return true;
}

Display::~Display() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        glDeleteFramebuffers(1, &kept_framebuffer_);
        glDeleteRenderbuffers(1, &kept_renderbuffer_);
        glDeleteTextures(1, &atlas_texture_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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
    int window_w = 1, window_h = 1;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    // Mouse coordinates are in window units, which differ from drawable pixels on HiDPI.
    Vec2 scale{drawable.x / static_cast<float>(std::max(window_w, 1)),
               drawable.y / static_cast<float>(std::max(window_h, 1))};
    auto mouse_point = [&](int x, int y) {
        return Vec2{(static_cast<float>(x) + 0.5f) * scale.x,
                    drawable.y - (static_cast<float>(y) + 0.5f) * scale.y};
    };
    auto touch_point = [&](const SDL_TouchFingerEvent& t) {
        return Vec2{t.x * drawable.x, (1.0f - t.y) * drawable.y};
    };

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
                int id = touch_id(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id == 0) break;
                if (e.type == SDL_FINGERDOWN) {
                    input.finger_down(id, touch_point(e.tfinger));
                } else if (e.type == SDL_FINGERMOTION) {
                    input.finger_move(id, touch_point(e.tfinger));
                } else {
                    input.finger_up(id, touch_point(e.tfinger));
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

void Display::begin_frame(Color clear) {
    Vec2 s = size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(s.x), static_cast<GLsizei>(s.y));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    vertices_.clear();
    frame_open_ = true;
}

void Display::push_quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c) {
    Vertex a{p0.x, p0.y, uv0.x, uv0.y, c.r, c.g, c.b, c.a};
    Vertex b{p1.x, p0.y, uv1.x, uv0.y, c.r, c.g, c.b, c.a};
    Vertex d{p0.x, p1.y, uv0.x, uv1.y, c.r, c.g, c.b, c.a};
    Vertex e{p1.x, p1.y, uv1.x, uv1.y, c.r, c.g, c.b, c.a};
    vertices_.insert(vertices_.end(), {a, b, d, b, e, d});
}

void Display::fill_rect(Vec2 top_left, Vec2 size, Color color) {
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    push_quad(top_left, top_left + size, {-1, -1}, {-1, -1}, color);
}

void Display::draw_text(Vec2 anchor, float pixel_height, std::string_view utf8, Color color,
                        TextAlign align) {
    std::vector<GlyphQuad> quads;
    font_->layout(anchor, pixel_height, utf8, align, quads);
    for (const GlyphQuad& q : quads)
        push_quad(q.top_left, q.bottom_right, q.uv_top_left, q.uv_bottom_right, color);
}

Vec2 Display::measure_text(float pixel_height, std::string_view utf8) const {
    return font_->measure(pixel_height, utf8);
}

void Display::flush_overlay() {
    if (vertices_.empty()) return;
    Vec2 s = size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(s.x), static_cast<GLsizei>(s.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screen_uniform_, s.x, s.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

void Display::keep_presented_frame() {
    Vec2 s = size();
    int w = static_cast<int>(s.x), h = static_cast<int>(s.y);
    if (!kept_framebuffer_) glGenFramebuffers(1, &kept_framebuffer_);
    if (!kept_renderbuffer_) glGenRenderbuffers(1, &kept_renderbuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, kept_framebuffer_);
    if (w != kept_width_ || h != kept_height_) {
        glBindRenderbuffer(GL_RENDERBUFFER, kept_renderbuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  kept_renderbuffer_);
        kept_width_ = w;
        kept_height_ = h;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Display::present() {
    flush_overlay();
    if (double_buffered_) keep_presented_frame();
    SDL_GL_SwapWindow(window_);
    frame_open_ = false;
    presented_ = true;
}

bool Display::save_screenshot(const std::filesystem::path& file) {
    if (!frame_open_ && !presented_) {
        log_warning("screenshot " + file.string() + ": nothing drawn yet");
        return false;
    }
    int w = 0, h = 0;
    if (frame_open_) flush_overlay();
    if (frame_open_ || !double_buffered_) {
        // A single-buffered surface still holds the presented frame after the swap.
        Vec2 s = size();
        w = static_cast<int>(s.x);
        h = static_cast<int>(s.y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    } else {
        w = kept_width_;
        h = kept_height_;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_framebuffer_);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    if (w <= 0 || h <= 0) {
        log_warning("screenshot " + file.string() + ": empty drawable");
        return false;
    }

    std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<unsigned char> bottom_up(row * h);
    // Errors left by other drawing code must not fail this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (GLenum code = glGetError(); code != GL_NO_ERROR) {
        log_warning("screenshot " + file.string() + ": OpenGL error " + std::to_string(code));
        return false;
    }
    // Flipped here rather than with stbi_flip_vertically_on_write, which is process-wide state.
    std::vector<unsigned char> top_down(bottom_up.size());
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = bottom_up.data() + row * (h - 1 - y);
        unsigned char* dst = top_down.data() + row * y;
        std::copy(src, src + row, dst);
        for (std::size_t x = 3; x < row; x += 4) dst[x] = 255;
    }

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), w, h, 4, top_down.data(), static_cast<int>(row))) {
        log_warning("screenshot " + file.string() + ": cannot write the PNG");
        return false;
    }
    return true;
}

}  // namespace rt
