#pragma once
// Particles simulated on the CPU in world space: a steady emission rate and a burst when
// playing starts, each particle with a start colour, speed, lifetime and size, launched
// within a cone around the node's up axis and pulled down by gravity. Enough for confetti,
// coin bursts and portal sparkles. The calls that take withChildren also reach the systems
// on the node's descendants.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace platform {

class ParticleSystem : public Renderer {
public:
    static void reflect(TypeBuilder<ParticleSystem>& type);

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;       // seconds of one emission cycle
    float emissionRate = 10;  // particles per second while emitting
    int burstCount = 0;       // particles at the start of each cycle
    Color startColor;
    std::vector<Color> startColors;  // when not empty, each particle takes one of these
    float startSpeed = 5;
    float startLifetime = 1.5f;
    float startSize = 0.3f;
    float gravityModifier = 0;  // multiples of 9.81 units/s² downwards
    float coneAngle = 25;       // degrees from the node's up axis; 180 is every direction
    bool round = false;         // soft discs instead of squares
    int maxParticles = 1000;

    void play(bool withChildren = true);
    // Stops emitting; with clear the live particles go at once, else they run out.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    void emit(int count);
    // The by-name forms that scenes and action lists call.
    void playWithChildren() { play(true); }
    void stopWithChildren() { stop(true); }
    // Emitting, or particles still alive.
    [[nodiscard]] bool isAlive(bool withChildren = true) const;
    [[nodiscard]] bool isPlaying() const { return emitting_; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }

    // Advances the simulation by `seconds` (the per-frame step passes the frame's game time).
    void simulate(float seconds);

    void awake() override;
    void update() override;
    void submit(RenderQueue& queue) const override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };

    template <class Visit>
    void forEachSystem(bool withChildren, const Visit& visit);
    template <class Visit>
    bool anySystem(bool withChildren, const Visit& visit) const;
    Vec3 launchDirection();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emissionDebt_ = 0;
    std::minstd_rand random_{12345u};
};

}  // namespace platform
