#pragma once
// Hides a particle effect's node once the effect, children included, has died out.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/particle_system.h"

namespace VantorGameEngine {

class ParticleAutoDisable : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<ParticleAutoDisable>& type);

    platform::Ref<platform::ParticleSystem> ps;

    void awake() override;
    void update() override;
};

}  // namespace VantorGameEngine
