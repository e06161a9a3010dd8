/*
 * Simulates particles on the CPU and hands them to the render queue. play() starts a cycle with a
 * burst, update() ages, moves and removes particles and then emits new ones by rate, and submit()
 * queues what is alive. Positions and velocities are in world space, so particles already launched
 * do not follow the node. Play, stop, clear and isAlive can cover the whole subtree through one
 * shared tree walk.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/render/color_blend.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;

// True once a visit returns true; the walk ends there.
template <class System, class Visit>
bool visitTree(const Node& node, const Visit& visit) {
    // walkTree returns false when a visit stopped it, hence the negation.
    return !walkTree(node, [&visit](const Node& n) {
        // By index and without a list of its own: a frame's play and stop allocate nothing.
        const std::vector<Component*>& components = n.components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i]->isDestroyPending()) continue;
            auto* system = dynamic_cast<System*>(components[i]);
            if (system != nullptr && visit(*system)) return WalkStep::Stop;
        }
        return WalkStep::Continue;
    });
}

}  // namespace

template <class Visit>
void ParticleSystem::forEachSystem(bool withChildren, const Visit& visit) {
    // Without children, or without a node to walk from, only this system is visited. Otherwise the
    // walk starts at its own node and finds this system there among the components.
    if (!withChildren || node() == nullptr) {
        visit(*this);
        return;
    }
    visitTree<ParticleSystem>(*node(), [&](ParticleSystem& system) {
        visit(system);
        // Never stops the walk, so every system in the subtree is reached.
        return false;
    });
}

template <class Visit>
bool ParticleSystem::anySystem(bool withChildren, const Visit& visit) const {
    if (!withChildren || node() == nullptr) return visit(*this);
    return visitTree<const ParticleSystem>(*node(), visit);
}

void ParticleSystem::awake() {
    // Seeding by instance id gives systems with different ids different sequences.
    random_.seed(static_cast<std::uint32_t>(instanceId()));
    // Room for as many as can be alive at once, so emitting during play allocates nothing.
    const float cycles = looping && duration > 0 ? std::ceil(startLifetime / duration) + 1 : 1;
    // Bursts of several cycles can overlap: a burst of 10, duration 2 and lifetime 5 give
    // ceil(2.5) + 1 = 4 cycles, or 40 particles. A rate of 3 adds 15, and one spare makes 56. The
    // clamp keeps the conversion to an unsigned size in range.
    const float alive = static_cast<float>(std::max(burstCount, 0)) * cycles +
                        std::ceil(std::max(emissionRate, 0.0f) * startLifetime) + 1;
    particles_.reserve(static_cast<std::size_t>(
        std::clamp(alive, 0.0f, static_cast<float>(std::max(maxParticles, 0)))));
    // After the reserve, because play() emits the burst at once.
    if (playOnAwake) play(false);
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& system) {
        // Playing a system that is already emitting changes nothing: no second burst and no
        // restart of the cycle.
        if (system.emitting_) return;
        system.emitting_ = true;
        system.cycleTime_ = 0;
        system.emissionDebt_ = 0;
        system.emit(system.burstCount);
    });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forEachSystem(withChildren, [clearParticles](ParticleSystem& system) {
        // Living particles run out their lifetime unless cleared, and isAlive() stays true until
        // the last one is gone.
        system.emitting_ = false;
        if (clearParticles) system.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

bool ParticleSystem::isAlive(bool withChildren) const {
    return anySystem(withChildren, [](const ParticleSystem& system) {
        return system.emitting_ || !system.particles_.empty();
    });
}

Vec3 ParticleSystem::launchDirection() {
    std::uniform_real_distribution<float> unit(0, 1);
    // Uniform over the spherical cap within coneAngle of +Y.
    float cosMax = std::cos(clamp(coneAngle, 0, 180) * kDegToRad);
    // Equal steps in the cosine cover equal areas of a sphere, so drawing the cosine evenly avoids
    // crowding at the pole. An angle of 0 gives straight up, 90 a hemisphere and 180 the full
    // sphere.
    float cosTheta = 1 - unit(random_) * (1 - cosMax);
    // Rounding could push the difference just below zero, where the root is not a number.
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = 2 * kPi * unit(random_);
    Vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    return node() != nullptr ? node()->rotation() * local : local;
}

void ParticleSystem::emit(int count) {
    const Vec3 origin = node() != nullptr ? node()->position() : Vec3{};
    // Particles beyond maxParticles are dropped, not postponed. The signed comparison makes a
    // negative maximum emit none.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Color color = startColor;
        if (!startColors.empty()) {
            // Both bounds are inclusive, hence size - 1, which would wrap around for an empty
            // list.
            std::uniform_int_distribution<std::size_t> pick(0, startColors.size() - 1);
            color = startColors[pick(random_)];
        }
        particles_.push_back(
            {origin, launchDirection() * startSpeed, color, startSize, 0, startLifetime});
    }
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

void ParticleSystem::simulate(float seconds) {
    // A step of zero, as when time stands still, leaves particles and cycle untouched.
    if (seconds <= 0) return;
    const Vec3 pull{0, -kGravity * gravityModifier * seconds, 0};
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so a step already moves with its own gravity.
        p.velocity += pull;
        p.position += p.velocity * seconds;
    }
    // Removal comes before emission, so the freed places count towards maxParticles, and new
    // particles start at age 0 without having moved.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    cycleTime_ += seconds;
    if (cycleTime_ >= duration) {
        // A one-shot system ends here without emitting by rate for this last step.
        if (!looping) {
            emitting_ = false;
            return;
        }
        // The remainder carries over: 2.1 seconds into a cycle of 2 becomes 0.1. A step longer
        // than several cycles still gives one burst.
        cycleTime_ = std::fmod(cycleTime_, duration);
        emit(burstCount);
    }
    // Fractions of a particle are carried to later steps: a rate of 10 with steps of 0.025 seconds
    // adds 0.25 each, so one particle appears every fourth step.
    emissionDebt_ += emissionRate * seconds;
    int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    emit(due);
}

void ParticleSystem::submit(RenderQueue& queue) const {
    const Color tint = drawnMaterial().color;
    for (const Particle& p : particles_) {
        // Fade out over the last third of a particle's life.
        float fade = clamp01((p.lifetime - p.age) / (p.lifetime * 0.33f));
        Color c = multiply(p.color, tint);
        // With a lifetime of 3, alpha is full until about 2.01 seconds and near half at 2.5.
        c.a *= fade;
        queue.addParticle({p.position, p.size, c, round});
    }
}

// Only settings are registered; living particles, cycle time and emission debt are run-time state.
void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& type) {
    type.name("platform.ParticleSystem")
        .base<Renderer>()
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("startColor", &ParticleSystem::startColor)
        .field("startColors", &ParticleSystem::startColors)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSize", &ParticleSystem::startSize)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("round", &ParticleSystem::round)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .operation("Play", &ParticleSystem::playWithChildren)
        .operation("Stop", &ParticleSystem::stopWithChildren);
}

}  // namespace platform
