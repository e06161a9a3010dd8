#pragma once
// The look of a scene beyond its objects: ambient light from sky and ground, the fog, and
// the sky that cameras clearing to "Skybox" draw (a vertical gradient, or the sky material's
// texture shifted by its offset). The renderer uses the first enabled one, else the defaults.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace platform {

class RenderSettings : public Component {
public:
    static void reflect(TypeBuilder<RenderSettings>& type);

    Color ambientSkyColor{0.78f, 0.80f, 0.92f, 1};
    Color ambientGroundColor{0.45f, 0.42f, 0.50f, 1};
    bool fog = true;
    Color fogColor{0.86f, 0.84f, 0.96f, 1};
    float fogStartDistance = 40;
    float fogEndDistance = 220;
    Color skyTopColor{0.55f, 0.78f, 0.98f, 1};
    Color skyBottomColor{0.82f, 0.74f, 0.95f, 1};
    std::shared_ptr<Material> skybox;

    // The first enabled settings on an active node, or the defaults.
    static const RenderSettings& current();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
