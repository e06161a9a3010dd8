#pragma once
// A look a bullet wears behind it (a trail of the shop's): trails and particles that take the
// bullet's colour each time it changes, so the colour the rules read always shows. The
// prefab's root carries it; the bullet puts a copy under itself (Bullet::Wear).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

namespace VantorGame {

class BulletTrail : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<BulletTrail>& type);

    // Take the bullet's colour at both ends, each keeping its own opacity.
    std::vector<platform::Ref<platform::TrailRenderer>> trails;
    // Take it as their start colour; with a list of start colours, as its first (the others,
    // white sparks say, stay).
    std::vector<platform::Ref<platform::ParticleSystem>> particles;
    // The bullet's own thin trail is off while this look is worn.
    bool hidesBulletTrail = true;

    void SetColor(platform::Color color);
};

}  // namespace VantorGame
