/*
 * Turns shader text into linked GL programs, refills streaming buffers and drains the GL error
 * flags. build_program() runs compile() for each stage; failure comes back as a zero id or an
 * empty handle, with the reason in *error when that is non-null.
 */
#include "platform/video/GlObjects.h"

#include <algorithm>

namespace rt::gl {

namespace {

GLuint compile(GLenum stage, const std::string& source, std::string_view name, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error)
        *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                 " shader does not compile: " + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Program build_program(std::string_view name, const std::string& vertex, const std::string& fragment,
                      std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, name, error);
    if (!vs) return {};
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name, error);
    if (!fs) {
        // The stages are plain ids with no owning handle, so each early exit has to delete what
        // was already made.
        glDeleteShader(vs);
        return {};
    }
    Program program = Program::make();
    glAttachShader(program.id(), vs);
    glAttachShader(program.id(), fs);
    glLinkProgram(program.id());
    // Attached shaders are only flagged for deletion here; GL frees them once the program that
    // holds them is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(program.id(), sizeof log, nullptr, log);
        if (error) *error = std::string(name) + " shader does not link: " + log;
        return {};
    }
    return program;
}

void upload(GLenum target, Buffer& buffer, const void* data, std::size_t bytes,
            std::size_t& capacity) {
    if (!buffer) {
        buffer = Buffer::make();
        capacity = 0;
    }
    glBindBuffer(target, buffer.id());
    // Doubling keeps slow growth from resizing each time: with capacity 1000, 1200 bytes give
    // 2000, while 5000 bytes give exactly 5000.
    if (bytes > capacity) capacity = std::max<std::size_t>(bytes, capacity * 2);
    // Fresh storage each time: the driver need not wait for draws still reading the old one.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

GLenum take_error() {
    // GL can hold several error flags at once, so a single glGetError() might leave some behind
    // for a later caller.
    GLenum first = GL_NO_ERROR;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (first == GL_NO_ERROR) first = e;
    return first;
}

}  // namespace rt::gl
