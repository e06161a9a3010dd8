#pragma once
// The GLSL ES 3.00 sources of the renderer's programs.

namespace platform::shaders {

// Lit, flat-shaded meshes, one instance per object: model matrix, colour, texture offset.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Camera-facing particle quads, one instance per particle.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Unlit coloured triangles: lines and trails.
extern const char* const kRibbonVertex;
extern const char* const kRibbonFragment;
// Unlit textured triangles in the world: world-space canvases.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// A full-screen triangle: the sky (a vertical gradient, or the sky material's texture with its
// offset and colour), and the post effect over the finished picture.
extern const char* const kFullScreenVertex;
extern const char* const kSkyFragment;
extern const char* const kPostFragment;
// The UI over the finished picture: textured triangles in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shaders
