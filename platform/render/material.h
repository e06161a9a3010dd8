#pragma once
// How a surface looks: a colour (alpha below 1 draws it see-through), an optional texture
// and the offset at which the texture is sampled, and how much of its colour it gives off. An
// opaque material leaves out the texels its texture covers less than half, so a symbol on a
// quad draws only its shape. Materials are shared assets; a renderer that needs its own makes
// a copy (Renderer::material()).

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

class Material {
public:
    std::string name;
    Color color;
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureOffset;
    // 0: lit by the scene alone. 1: exposed for the camera, so that the upright face turned
    // to it shows the colour itself whatever the light, the other faces keep their shade
    // relative to that, and the fog takes half as much of it.
    float emission = 0;

    [[nodiscard]] bool isTransparent() const { return color.a < 0.999f; }

    // Reads a material file: {"color": "red", "texture": "textures/sky.png",
    // "mainTextureOffset": [0, 0], "emission": 1}, with paths under `assetsPath`. Throws
    // std::runtime_error naming the file, the key and what was expected.
    static std::shared_ptr<Material> load(const std::string& assetsPath, const std::string& path);
};

}  // namespace platform
