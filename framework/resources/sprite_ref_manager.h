#pragma once
// Sprites looked up by name. A sprite's name is its asset file name without the extension
// ("sprites/coin.png" is "coin").

#include <memory>
#include <string>
#include <vector>

#include "framework/core/singleton.h"
#include "platform/render/texture.h"

namespace VantorGameEngine {

class SpriteRefManager : public Utility::Singleton<SpriteRefManager> {
public:
    static void reflect(platform::TypeBuilder<SpriteRefManager>& type);

    std::vector<std::shared_ptr<platform::Texture>> spriteRef;

    void awake() override;
    // The first non-empty sprite of that exact name, or none.
    [[nodiscard]] std::shared_ptr<platform::Texture> GetSprite(const std::string& name) const;
};

}  // namespace VantorGameEngine
