#pragma once
// The components of the start-up demo scene, shown until the game's own scenes exist.

#include <string>

#include "platform/core/node.h"

namespace VantorDemo {

// Circles around where it started, in the ground plane.
class Orbiter : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<Orbiter>& type);

    float radius = 3;
    float degreesPerSecond = 90;
    void start() override;
    void update() override;

private:
    platform::Vec3 centre_;
    float angle_ = 0;
};

// Makes a copy of its template every `interval` seconds of game time; each copy lives
// `lifetime` seconds.
class Spawner : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<Spawner>& type);

    platform::Ref<platform::Node> prefab;
    float interval = 0.5f;
    float lifetime = 2;
    int count = 5;
    void start() override;

private:
    platform::Task spawnAll();
    platform::Task expire(platform::Ref<platform::Node> copy);
};

// Says what happened when the application quits.
class Reporter : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<Reporter>& type);

    void onApplicationQuit() override;
};

void registerDemoTypes();

}  // namespace VantorDemo
