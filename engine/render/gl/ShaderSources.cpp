/*
 * Holds the GLSL text and assembles the surface variants from it. A surface stage is a prelude,
 * made from the variant's bits, followed by a body shared by all variants; the picture stages are
 * complete sources used as they stand. The inputs' locations must agree with AttributeLocation,
 * since the vertex layouts rely on those numbers and not on names.
 */
#include "engine/render/gl/ShaderSources.h"

#include <string>

namespace engine::gl {
namespace {

// Has no version line of its own, because Prelude supplies it. A matrix input takes one location
// per column, so i_model at 3 fills 3 to 6 and i_normalMatrix at 7 fills 7 to 9. The flat outputs
// come from instance data, equal at every vertex of a triangle, so nothing needs interpolating.
// The normal leaves here unnormalized; the lit fragment code normalizes it.
const char* const kSurfaceVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;
layout(location = 7) in mat3 i_normalMatrix;
layout(location = 10) in vec4 i_color;     // linear; alpha as authored
layout(location = 11) in float i_layer;
layout(location = 12) in vec4 i_underlay;  // linear; a = 0 for none

uniform mat4 u_viewProjection;

out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
flat out vec3 v_albedo;
flat out float v_alpha;
flat out float v_layer;
flat out vec4 v_underlay;

void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = i_normalMatrix * a_normal;
    v_uv = a_uv;
    v_albedo = i_color.rgb;
    v_alpha = i_color.a;
    v_layer = i_layer;
    v_underlay = i_underlay;
    gl_Position = u_viewProjection * world;
}
)";

// Compiled once per variant with LIT, TEXTURED and UNDERLAY defined or not: a software renderer
// runs both sides of a branch, so what a draw does not need is left out of its program.
const char* const kSurfaceFragmentBody = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
flat in vec3 v_albedo;
flat in float v_alpha;
flat in float v_layer;
flat in vec4 v_underlay;  // linear colour of the body under a decal

uniform sampler2DArray u_albedo;
uniform int u_opaque;
uniform vec3 u_toLight;       // unit vector towards the sun
uniform vec3 u_lightColor;    // linear, times intensity
uniform vec3 u_ambientSky;    // linear
uniform vec3 u_ambientGround; // linear
uniform vec3 u_cameraPosition;
uniform float u_specular;
uniform float u_shininess;

out vec4 o_color;

vec3 ToSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

void main() {
#ifdef TEXTURED
    vec4 texel = texture(u_albedo, vec3(v_uv, v_layer));
#else
    vec4 texel = vec4(1.0);
#endif
    vec3 albedo = v_albedo * texel.rgb;
    float alpha = v_alpha * texel.a;
    vec3 light = vec3(1.0);
    vec3 shine = vec3(0.0);
#ifdef LIT
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
    float diffuse = max(dot(n, u_toLight), 0.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 halfway = normalize(u_toLight + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), u_shininess) * u_specular;
    highlight *= smoothstep(0.0, 0.15, diffuse);
    light = ambient + u_lightColor * diffuse;
    shine = u_lightColor * highlight;
#endif
    vec3 color = ToSrgb(albedo * light + shine);
#ifdef UNDERLAY
    // The body under the decal has the decal's normal: light it alike and blend in sRGB, as
    // drawing the decal blended over it would.
    vec3 under = ToSrgb(v_underlay.rgb * light + shine);
    o_color = vec4(mix(under, color, alpha), 1.0);
#else
    o_color = vec4(color, u_opaque != 0 ? 1.0 : alpha);
#endif
}
)";

// Turns the variant's bits into defines: 5 (1 + 4) gives LIT and UNDERLAY but not TEXTURED, and 0
// gives the version line alone, which leaves the plain instance colour.
std::string Prelude(unsigned variant) {
    // GLSL wants the version directive ahead of everything but comments and blank space, so the
    // defines can only follow it.
    std::string source = "#version 330 core\n";
    if (variant & kSurfaceLit) source += "#define LIT\n";
    if (variant & kSurfaceTextured) source += "#define TEXTURED\n";
    if (variant & kSurfaceUnderlay) source += "#define UNDERLAY\n";
    return source;
}

}  // namespace

// Returned by value: a caller passing c_str() on to the compiler must keep the string alive until
// then. The vertex body tests none of the defines.
std::string ShaderSources::SurfaceVertex(unsigned variant) {
    return Prelude(variant) + kSurfaceVertexBody;
}

// The variant also decides which uniforms are used: without TEXTURED nothing reads u_albedo, and
// with UNDERLAY nothing reads u_opaque, as alpha is then always 1.
std::string ShaderSources::SurfaceFragment(unsigned variant) {
    return Prelude(variant) + kSurfaceFragmentBody;
}

// Locations 1 and 2 are colour and uv here, while a surface has its normal at 1, so the two kinds
// of program need different vertex layouts.
const char* const ShaderSources::kPictureVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;

uniform mat4 u_matrix;

out vec4 v_color;
out vec2 v_uv;

void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// The colour is not multiplied by its alpha, so the blend function has to do that with
// GL_SRC_ALPHA.
const char* const ShaderSources::kPictureFragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;

uniform sampler2D u_texture;

out vec4 o_color;

void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace engine::gl
