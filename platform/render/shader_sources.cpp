/*
 * GLSL text for the scene's meshes, particles, ribbons, sprites and sky, for scaling up the
 * finished picture and for the UI. Shared functions are macros pasted between the literals, and
 * TEXTURED, CUTOUT and DISTANCE_FIELD_TEXTURE choose variants when the text is compiled. The
 * strings hold no version directive, and GLSL needs that ahead of everything else, with the
 * defines after it. Each vertex shader's outputs must match the inputs of its fragment shader in
 * name, type and flatness, and the attribute locations must match the vertex arrays. Scene shaders
 * apply fog first and the grade last.
 */
#include "platform/render/shader_sources.h"

namespace platform::shaders {

// The software renderer shades every pixel on the CPU: what is the same across a draw is worked
// out once, on the CPU or per vertex, and only what varies is left to each pixel.
#define FOG_UNIFORMS                                                \
    "uniform vec3 uCameraPos;\n"                                    \
    "uniform vec3 uFog; // start, 1 / (end - start), enabled\n"     \
    "uniform vec3 uFogColor;\n"                                     \
    "float fogAt(vec3 worldPos) {\n"                                \
    "    float d = distance(worldPos, uCameraPos);\n"               \
    "    return uFog.z * clamp((d - uFog.x) * uFog.y, 0.0, 1.0);\n" \
    "}\n"                                                           \
    "vec3 applyFog(vec3 color, vec3 worldPos) {\n"                  \
    "    return mix(color, uFogColor, fogAt(worldPos));\n"          \
    "}\n"

// The post effect's colour grade is affine in the colour (exposure, colour filter, contrast
// and saturation make one matrix and offset) and its vignette scales each pixel, so applied to
// every fragment of the scene it gives what a pass over the finished picture gives, blending
// included, without the pass. The target clamps what it stores to 0..1.
#define GRADE                                                                                 \
    "uniform mat3 uGrade;\n"                                                                  \
    "uniform vec3 uGradeOffset;\n"                                                            \
    "uniform vec3 uVignette; // intensity, and the fall-off as a scale and an offset\n"       \
    "uniform vec4 uPicture; // pixel to the picture's centre, corners at 1: scale, offset\n"  \
    "vec3 grade(vec3 color) {\n"                                                              \
    "    vec2 p = gl_FragCoord.xy * uPicture.xy + uPicture.zw;\n"                             \
    "    float t = clamp(length(p) * uVignette.y - uVignette.z, 0.0, 1.0);\n"                 \
    "    return (uGrade * color + uGradeOffset) * (1.0 - uVignette.x * t * t * (3.0 - 2.0 * " \
    "t));\n"                                                                                  \
    "}\n"

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSurface;  // the texture's offset, the emission
uniform mat4 uViewProjection;
uniform vec3 uLightDir;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
out vec3 vWorldPos;
// Flat shading: one light for the whole face. The colour is base * vLight + vHighlight, where
// a light beyond 1 turns the colour towards white instead.
flat out vec3 vLight;
flat out vec3 vHighlight;
flat out float vFogShare;
out vec2 vUv;
flat out vec4 vColor;
vec3 lightOn(vec3 normal) {
    // Wrapped diffuse keeps the shadow side soft, as in the game's pastel look.
    float diffuse = clamp((dot(normal, uLightDir) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    return ambient * 0.75 + uLightColor * diffuse * 0.45;
}
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose of a rotation-and-scale matrix: divide by the squared scales.
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vec3 normal = normalize(mat3(model) * (aNormal / scale2));
    vec3 lit = lightOn(normal);
    // Emission exposes the object for the camera: the upright face turned to it (the race
    // camera looks at upright faces from a little above) shows the colour itself, and the
    // rest keeps its shade relative to that. Seen from the object's centre, so that every
    // vertex of a face agrees.
    vec3 toCamera = uCameraPos - iModel3.xyz;
    vec3 upright = vec3(toCamera.x, 0.0, toCamera.z);
    vec3 facing = normalize(dot(upright, upright) > 1e-6 ? upright : toCamera);
    vec3 light = mix(lit, lit / max(lightOn(facing), vec3(0.05)), iSurface.z);
    vHighlight = max(light - 1.0, 0.0) * 0.5;
    vLight = min(light, 1.0) - vHighlight;
    // What gives off its colour keeps it further into the fog.
    vFogShare = 1.0 - 0.5 * iSurface.z;
    vWorldPos = world.xyz;
    vUv = aUv + iSurface.xy;
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";

// Fog is worked out here from the interpolated position, because one value for a whole face would
// show steps on large faces. With fog from 50 to 150, uFog.y is 0.01 and a point 100 away is half
// fogged; full emission makes vFogShare 0.5, so that point takes only a quarter of the fog colour.
// This is why it mixes by hand instead of calling applyFog. The fog colour goes through the grade
// too, which touches only the colour and leaves alpha as it was.
const char* const kMeshFragment = "precision highp float;\n" FOG_UNIFORMS GRADE R"(
in vec3 vWorldPos;
flat in vec3 vLight;
flat in vec3 vHighlight;
flat in float vFogShare;
flat in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = vColor * texture(uTexture, vUv);
#else
    vec4 base = vColor;
#endif
#ifdef CUTOUT
    if (base.a < 0.5) discard;  // an opaque texture with holes draws only its shape
#endif
    vec3 color = base.rgb * vLight + vHighlight;
    fragColor = vec4(grade(mix(color, uFogColor, fogAt(vWorldPos) * vFogShare)), base.a);
}
)";

// Builds a square in world space along the camera's right and up vectors, so it stays parallel to
// the screen however the camera turns. Both vectors must have unit length or the size is scaled.
// With corners at plus and minus 0.5, the size is the full edge length and vCorner runs from -1 to
// 1, as the round fade expects.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRound;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec3 vWorldPos;
out vec2 vCorner;
out vec4 vColor;
flat out float vRound;
void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vWorldPos = world;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    vRound = iRound;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A round particle is solid out to 0.4 of its radius, at half alpha at 0.7 and gone at 1, which
// cuts the corners off the square. The colour is not multiplied by alpha here, so a blend meant
// for premultiplied colour would make soft edges too bright.
const char* const kParticleFragment = "precision highp float;\n" FOG_UNIFORMS GRADE R"(
in vec3 vWorldPos;
in vec2 vCorner;
in vec4 vColor;
flat in float vRound;
out vec4 fragColor;
void main() {
    float alpha = vRound > 0.5 ? 1.0 - smoothstep(0.4, 1.0, length(vCorner)) : 1.0;
    if (vColor.a * alpha < 0.01) discard;
    fragColor = vec4(grade(applyFog(vColor.rgb, vWorldPos)), vColor.a * alpha);
}
)";

// Positions are already in world space, so there is no model matrix and ribbons of different
// objects can share one draw.
const char* const kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec4 vColor;
void main() {
    vWorldPos = aPosition;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Ribbons are unlit, and their colour and alpha blend smoothly between vertices, so a trail can
// fade along its length.
const char* const kRibbonFragment = "precision highp float;\n" FOG_UNIFORMS GRADE R"(
in vec3 vWorldPos;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(grade(applyFog(vColor.rgb, vWorldPos)), vColor.a); }
)";

// Takes world-space corners like the ribbons, with a texture coordinate added.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorldPos = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A distance field is 0.5 on the outline; the outline is smoothed over a pixel on the screen.
#define FIELD_SAMPLING                                                   \
    "vec4 sampled(sampler2D field, vec2 uv) {\n"                         \
    "    float d = texture(field, uv).r;\n"                              \
    "    float w = 0.5 * fwidth(d);\n"                                   \
    "    return vec4(1.0, 1.0, 1.0, smoothstep(0.5 - w, 0.5 + w, d));\n" \
    "}\n"

// With a distance field, only the red channel is read and the colour comes from the vertices. If
// the field changes by 0.1 from one pixel to the next, w is 0.05 and the edge ramps from 0.45 to
// 0.55, one pixel wide at any size. The discard limit lies just above 1/255, the smallest step of
// an 8-bit alpha, so near-invisible pixels write neither colour nor depth.
const char* const kSpriteFragment = "precision highp float;\n" FOG_UNIFORMS GRADE FIELD_SAMPLING R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef DISTANCE_FIELD_TEXTURE
    vec4 c = sampled(uTexture, vUv) * vColor;
#else
    vec4 c = texture(uTexture, vUv) * vColor;
#endif
    if (c.a < 0.004) discard;
    fragColor = vec4(grade(applyFog(c.rgb, vWorldPos)), c.a);
}
)";

// Needs no vertex buffer, just a draw of three vertices starting at 0. They get corners (0,0),
// (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3): one triangle that covers the screen,
// with vUv running 0 to 1 across the visible part.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// On the far plane, so that drawn after the opaque meshes it shades only what they left.
const char* const kBackgroundVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The background lies at depth 1, so against a depth buffer cleared to 1 the test has to let equal
// depths pass. There is no fog here, as the sky has no world position. The gradient eases at both
// ends: a quarter of the way up it is about 16 percent uTop. Equal colours give a solid fill.
const char* const kSkyFragment = "precision highp float;\n" GRADE R"(
in vec2 vUv;
#ifdef TEXTURED
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec2 uTextureOffset;
#else
uniform vec3 uTop;
uniform vec3 uBottom;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    // Its sampler repeats it across and holds it within its rows top to bottom, so the top
    // edge does not pick up the bottom row.
    fragColor = vec4(grade(texture(uTexture, vUv + uTextureOffset).rgb * uTint.rgb), 1.0);
#else
    fragColor = vec4(grade(mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y))), 1.0);
#endif
}
)";

// The picture's pixels were graded as they were drawn, so grading again here would double the
// effect. Alpha is set to 1 because blending may have left other values in the picture.
const char* const kPictureFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

// Positions share the units of uScreen, from the bottom-left corner with y upwards: (540, 960) on
// a 1080 by 1920 screen lands at the centre. Everything has the same depth, so overlap follows
// drawing order.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Takes neither fog nor grade, so UI colours stay as given whatever the scene's post effect does.
const char* const kUiFragment = "precision mediump float;\n" FIELD_SAMPLING R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef DISTANCE_FIELD_TEXTURE
    fragColor = sampled(uTexture, vUv) * vColor;
#else
    fragColor = texture(uTexture, vUv) * vColor;
#endif
}
)";

#undef FIELD_SAMPLING
#undef GRADE
#undef FOG_UNIFORMS

}  // namespace platform::shaders
