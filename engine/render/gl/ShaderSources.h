// The GLSL of the renderer's two programs.
//
// Surfaces: meshes, drawn instanced. Colours arrive as authored (sRGB); lighting is done in
// linear light and the result goes back to sRGB, so shading falls off as light really does.
// Textures are sampled from sRGB texture arrays, which the GPU linearizes. A decal drawn over a
// plain body is drawn opaque: it mixes in the body's colour itself (its "underlay") exactly as
// blending it over the body would, so neither sorting nor blending is needed and the body's
// pixels under it are never shaded.
//
// Pictures: sprites and UI, textured triangles with vertex colours, blended in sRGB as artists
// paint them.
#pragma once

#include <string>

namespace engine::gl {

// What a surface program does; a variant is any combination of these.
enum SurfaceVariant : unsigned {
    kSurfaceLit = 1,       // lit by the sun and the sky (else drawn in its plain colour)
    kSurfaceTextured = 2,  // samples its texture (else plain white)
    kSurfaceUnderlay = 4,  // an opaque decal mixing in the colour of the body under it
    kSurfaceVariants = 8,
};

struct ShaderSources {
    static std::string SurfaceVertex(unsigned variant);
    static std::string SurfaceFragment(unsigned variant);
    static const char* const kPictureVertex;
    static const char* const kPictureFragment;
};

// Vertex attribute locations shared by the programs and the vertex layouts.
enum AttributeLocation : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kInstanceModel = 3,   // 3..6
    kInstanceNormal = 7,  // 7..9
    kInstanceColor = 10,
    kInstanceLayer = 11,
    kInstanceUnderlay = 12,
    kInstanceLast = kInstanceUnderlay,
    kPictureColor = 1,
    kPictureUv = 2,
};

}  // namespace engine::gl
