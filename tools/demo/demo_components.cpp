/*
 * Three components make up the demo. Orbiter moves its node every frame, Spawner runs a task that
 * makes copies of a prefab and gives each copy a task that removes it, and Reporter logs totals
 * when the application quits. The reflect functions give the types and their editable fields
 * names, and registerDemoTypes adds the types to the registry.
 */
#include "tools/demo/demo_components.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/node_walk.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorDemo {
namespace {

std::string describe(platform::Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

int countNodes(const platform::Node& root) {
    int total = 0;
    platform::walkTree(root, [&total](const platform::Node&) { ++total; });
    return total;
}

}  // namespace

void Orbiter::start() { centre_ = node()->position(); }

// The position is worked out from the stored centre each time, so errors do not add up, but a move
// made by other code is overwritten. At 90 degrees a second a circle takes four seconds; the
// height stays that of the start.
void Orbiter::update() {
    angle_ += degreesPerSecond * platform::Time::deltaTime();
    const float a = angle_ * platform::kDegToRad;
    node()->setPosition(centre_ + platform::Vec3{std::cos(a) * radius, 0, std::sin(a) * radius});
}

void Spawner::start() {
    if (!prefab) {
        platform::Log::error("Spawner has no prefab: " + node()->path());
        return;
    }
    startTask(spawnAll());
}

platform::Task Spawner::spawnAll() {
    for (int i = 1; i <= count; ++i) {
        co_await platform::wait::seconds(interval);
        // The prefab may be gone after the wait, so the check in start() is not enough.
        if (!prefab) co_return;
        const platform::Vec3 at =
            node()->position() + platform::Vec3{2.0f * static_cast<float>(i), 0, 0};
        platform::Node* copy = platform::Node::instantiate(*prefab, at, platform::Quat::identity());
        copy->setName(prefab->name() + " #" + std::to_string(i));
        platform::Log::info("Spawned " + copy->name() + " at " + describe(at));
        // Runs as a task of its own; waiting for it here would add the copy's whole lifetime to
        // the gap before the next one.
        startTask(expire(copy));
    }
}

// The Ref is taken by value so that the task keeps its own across the wait. If something else
// destroys the copy first, it tests as null and nothing is logged or destroyed.
platform::Task Spawner::expire(platform::Ref<platform::Node> copy) {
    co_await platform::wait::seconds(lifetime);
    if (!copy) co_return;
    char text[128];
    std::snprintf(text, sizeof text, "Removed %s after %.1f s", copy->name().c_str(), lifetime);
    platform::Log::info(text);
    platform::Object::destroy(copy.get());
}

void Reporter::onApplicationQuit() {
    int nodes = 0;
    // Includes the persistent nodes as well as those of the loaded scenes.
    for (platform::Scene* s : platform::Scenes::loadedWithPersistent()) {
        for (const platform::Node* root : s->rootNodes()) nodes += countNodes(*root);
    }
    char text[160];
    // The cast makes the frame count match %llu whatever integer type it has.
    std::snprintf(text, sizeof text, "Demo ran %llu frames, %.2f s of game time; %d nodes live",
                  static_cast<unsigned long long>(platform::Time::frameCount()),
                  platform::Time::time(), nodes);
    platform::Log::info(text);
}

void Orbiter::reflect(platform::TypeBuilder<Orbiter>& type) {
    type.name("VantorDemo.Orbiter")
        .field("radius", &Orbiter::radius)
        .field("degreesPerSecond", &Orbiter::degreesPerSecond);
}

void Spawner::reflect(platform::TypeBuilder<Spawner>& type) {
    type.name("VantorDemo.Spawner")
        .field("prefab", &Spawner::prefab)
        .field("interval", &Spawner::interval)
        .field("lifetime", &Spawner::lifetime)
        .field("count", &Spawner::count);
}

void Reporter::reflect(platform::TypeBuilder<Reporter>& type) { type.name("VantorDemo.Reporter"); }

void registerDemoTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<Orbiter>();
    registry.add<Spawner>();
    registry.add<Reporter>();
}

}  // namespace VantorDemo
