/*
 * Builds a complete shader text by putting the target's header in front of a body.
 */
#include "platform/video/ShaderSource.h"

namespace rt {

std::string shader_source(ShaderTarget target, ShaderStage stage, std::string_view body) {
    std::string out;
    if (target == ShaderTarget::Desktop) {
        out = "#version 330 core\n";
    } else {
        out = "#version 300 es\n";
        // An ES fragment shader has no default float precision, so one is declared.
        out += stage == ShaderStage::Vertex ? "precision highp float;\n"
                                            : "precision highp float;\nprecision mediump int;\n";
    }
    out += body;
    return out;
}

}  // namespace rt
