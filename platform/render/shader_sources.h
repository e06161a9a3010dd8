#pragma once
// The GLSL ES 3.00 sources of the renderer's programs, without their "#version" line, which
// GlProgram puts before them with the program's defines.

namespace platform::shaders {

// Lit, flat-shaded meshes, one instance per object: model matrix, colour, texture offset.
// The fragment shader samples a texture only with TEXTURED defined, and leaves out what the
// texture covers less than half only with CUTOUT.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Camera-facing particle quads, one instance per particle.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Unlit coloured triangles: lines and trails.
extern const char* const kRibbonVertex;
extern const char* const kRibbonFragment;
// Unlit textured triangles in the world: world-space canvases. With DISTANCE_FIELD_TEXTURE
// defined, the texture is a distance field (text) drawn white where it is inside.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Full-screen triangles: the background on the far plane (the sky, a vertical gradient, or with
// TEXTURED the sky material's texture with its offset and colour; or a solid colour), and the
// picture drawn at a fraction of the screen's resolution, scaled up to it.
extern const char* const kFullScreenVertex;
extern const char* const kBackgroundVertex;
extern const char* const kSkyFragment;
extern const char* const kPictureFragment;
// The UI over the finished picture: textured triangles in screen pixels; with
// DISTANCE_FIELD_TEXTURE, as the sprites.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shaders
