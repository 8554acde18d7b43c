#pragma once
// Shaders are written once, in the language both targets share (GLSL 3.30 core and GLSL ES
// 3.00 agree on it), and get their version line per target here. No GL calls.

#include <string>
#include <string_view>

namespace rt {

enum class ShaderTarget { Desktop, Web };
enum class ShaderStage { Vertex, Fragment };

// "#version 330 core" on the desktop; "#version 300 es" plus precision for the web.
std::string shader_source(ShaderTarget target, ShaderStage stage, std::string_view body);

// The bodies of the renderer's shaders.
namespace shaders {
extern const char* const kMeshVertex;    // instanced: model matrix and colour per instance
extern const char* const kMeshFragment;  // lambert + ambient + fog, or unlit
extern const char* const kBlobFragment;  // soft round shadow on the ground
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;  // vertical gradient by view direction
extern const char* const kTrailVertex;
extern const char* const kTrailFragment;
extern const char* const kWorldTextVertex;
extern const char* const kWorldTextFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;  // distance-field rounded rectangles, circles, glyphs
}  // namespace shaders

}  // namespace rt
