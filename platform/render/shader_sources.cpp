/*
 * Holds the GLSL text for each pass as string constants, to be paired as vertex and fragment
 * shaders. A pair is joined by its out and in variables, which must agree in name, type and flat
 * qualifier. Attribute locations and uniform names are the contract with the code that fills them,
 * so a rename here needs the same change there. The four world-space fragment shaders share one
 * fog function, pasted in by the preprocessor.
 */
#include "platform/render/shader_sources.h"

namespace platform::shaders {

// Pasted after the #version and precision lines, because #version must come first and fragment
// floats have no default precision. With start 10 and end 30, a point 20 away is mixed half with
// the fog colour. The max() keeps equal start and end from dividing by zero, and uFog.z = 0
// switches fog off.
#define FOG_UNIFORMS                                                                        \
    "uniform vec3 uCameraPos;\n"                                                            \
    "uniform vec4 uFog; // start, end, enabled\n"                                           \
    "uniform vec3 uFogColor;\n"                                                             \
    "vec3 applyFog(vec3 color, vec3 worldPos) {\n"                                          \
    "    float d = distance(worldPos, uCameraPos);\n"                                       \
    "    float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
    "    return mix(color, uFogColor, f);\n"                                                \
    "}\n"

// The model matrix arrives as four column vectors, since an attribute holds at most a vec4. For a
// scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.25, 1, 0) after the division and (0.5, 1, 0)
// after the matrix, which stays perpendicular to the stretched face.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvOffset;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
flat out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose of a rotation-and-scale matrix: divide by the squared scales.
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = normalize(mat3(model) * (aNormal / scale2));
    vWorldPos = world.xyz;
    vUv = aUv + iUvOffset.xy;
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";

// A surface edge-on to the light still gets 0.35 / 1.35 = 0.26 of the diffuse term, and one facing
// it gets 1. Ambient runs from ground for a normal pointing down to sky for one pointing up. Fog
// comes after lighting, so distant surfaces reach the plain fog colour.
const char* const kMeshFragment = "#version 300 es\nprecision highp float;\n" FOG_UNIFORMS R"(
in vec3 vWorldPos;
flat in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCutout;    // opaque draws leave out texels less covered than this
uniform vec3 uLightDir;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    if (base.a < uCutout) discard;
    // Wrapped diffuse keeps the shadow side soft, as in the game's pastel look.
    float diffuse = clamp((dot(vNormal, uLightDir) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, vNormal.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient * 0.75 + uLightColor * diffuse * 0.45);
    fragColor = vec4(applyFog(lit, vWorldPos), base.a);
}
)";

// Builds the quad from the camera's right and up vectors, so it faces the camera without a
// rotation per particle. vCorner reaches 1 where aCorner is 0.5.
const char* const kParticleVertex = R"(#version 300 es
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

// A round particle is solid to 0.4 of its radius and gone at 1; at 0.7 its alpha is half.
const char* const kParticleFragment = "#version 300 es\nprecision highp float;\n" FOG_UNIFORMS R"(
in vec3 vWorldPos;
in vec2 vCorner;
in vec4 vColor;
flat in float vRound;
out vec4 fragColor;
void main() {
    float alpha = vRound > 0.5 ? 1.0 - smoothstep(0.4, 1.0, length(vCorner)) : 1.0;
    if (vColor.a * alpha < 0.01) discard;
    fragColor = vec4(applyFog(vColor.rgb, vWorldPos), vColor.a * alpha);
}
)";

// Positions are already in world space, so there is no model matrix.
const char* const kRibbonVertex = R"(#version 300 es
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

const char* const kRibbonFragment = "#version 300 es\nprecision highp float;\n" FOG_UNIFORMS R"(
in vec3 vWorldPos;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(applyFog(vColor.rgb, vWorldPos), vColor.a); }
)";

const char* const kSpriteVertex = R"(#version 300 es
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

// Drops alpha 0 and 1/255 (0.0039); 2/255 is still drawn.
const char* const kSpriteFragment = "#version 300 es\nprecision highp float;\n" FOG_UNIFORMS R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    fragColor = vec4(applyFog(c.rgb, vWorldPos), c.a);
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give corners (0, 0), (2, 0) and (0, 2), so
// positions (-1, -1), (3, -1) and (-1, 3). The triangle overhangs the screen, and vUv runs from 0
// to 1 over the visible part.
const char* const kFullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For a texture 256 rows high, v is held between 0.5 / 256 and 1 - 0.5 / 256, the centres of the
// outer rows, where filtering has no neighbour to blend in.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec4 uTint;
uniform vec2 uTextureOffset;
out vec4 fragColor;
void main() {
    if (!uTextured) {
        fragColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y)), 1.0);
        return;
    }
    // Repeats across; held within the rows top to bottom, so the top edge does not pick up
    // the bottom row.
    vec2 uv = vUv + uTextureOffset;
    float halfRow = 0.5 / float(textureSize(uTexture, 0).y);
    uv.y = clamp(uv.y, halfRow, 1.0 - halfRow);
    fragColor = vec4(texture(uTexture, uv).rgb * uTint.rgb, 1.0);
}
)";

// Exposure counts in stops, so 1 doubles the light. Contrast pivots on 0.5, and saturation 0
// leaves the grey. The distance d is scaled to 1 at the corners: with intensity 0.4 and smoothness
// 0.2, darkening starts at d = 0.5 and leaves 0.6 of the colour in the corners.
const char* const kPostFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uColorFilter;
uniform vec2 uVignette;  // intensity, smoothness
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb * exp2(uExposure) * uColorFilter;
    c = (c - 0.5) * uContrast + 0.5;
    float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(grey), c, uSaturation);
    float d = length(vUv - 0.5) * 1.41421;
    float v = 1.0 - uVignette.x * smoothstep(1.0 - uVignette.y - 0.3, 1.0, d);
    fragColor = vec4(clamp(c * v, 0.0, 1.0), 1.0);
}
)";

// Maps pixels to clip space with the origin at the bottom left: on a 540x960 screen, (270, 480)
// lands at (0, 0).
const char* const kUiVertex = R"(#version 300 es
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

const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

#undef FOG_UNIFORMS

}  // namespace platform::shaders
