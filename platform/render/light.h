#pragma once
// The directional light of the scene: it shines along its node's forward axis. The
// renderer uses the first enabled one.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Light : public Component {
public:
    static void reflect(TypeBuilder<Light>& type);

    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1;

    // The first enabled light on an active node, or none.
    static Light* main();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
