/*
 * Sets up the rivals of a race from the templates and tuning held by the component. LineUp walks
 * the runners, copies each usable one under its own node, and gives the copy a finger, marks and a
 * brain. The count of rivals accepted so far picks the start place, the skill and the seed, so
 * those stay in step even when a runner is skipped. SkillOf turns that index and the level into a
 * blend of the easiest and hardest skills.
 */
#include "game/rivals/rivals.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/racer/control_player.h"
#include "game/racer/finger.h"
#include "game/rivals/rival_brain.h"
#include "game/rivals/rival_marks.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

RivalSkill Rivals::SkillOf(int index, int level) const {
    // With hardestFromLevel at 15, level 8 gives 7 / 14 = 0.5. A value of 1 or less would divide
    // by zero or less, so it means the hardest from the start.
    const float levelShare = hardestFromLevel > 1 ? static_cast<float>(level - 1) /
                                                        static_cast<float>(hardestFromLevel - 1)
                                                  : 1.0f;
    // A rival without an entry in skillShares plays as the best one does.
    const float own = index >= 0 && static_cast<std::size_t>(index) < skillShares.size()
                          ? skillShares[static_cast<std::size_t>(index)]
                          : 1.0f;
    // The level's share is clamped before the rival's own is applied, so weaker rivals stay weaker
    // on late levels: past level 15, a share of 0.8 still stops at 0.8 of the way.
    return RivalSkill::Between(easiest, hardest, std::clamp(levelShare, 0.0f, 1.0f) * own);
}

std::vector<LinedUpRival> Rivals::LineUp(const ControlPlayer& player, int level) {
    std::vector<LinedUpRival> lined;
    // Bounded by the number of start places too, which keeps the startPlaces index below in range.
    // A negative count gives no rivals.
    const auto wanted = static_cast<std::size_t>(
        std::clamp(count, 0, std::min(kMostRivals, static_cast<int>(startPlaces.size()))));
    const platform::Vec3 start = player.node()->position();
    for (const auto& runner : runners) {
        // The runners may also run out first, and then fewer rivals than wanted come back.
        if (lined.size() == wanted) break;
        // Never a second of the player's own runner.
        if (!runner || runner->name() == player.node()->name()) continue;
        platform::Node* body = platform::Node::instantiate(*runner, node());
        body->setName(runner->name());
        body->setTag("Rival");
        body->setPosition(start + startPlaces[lined.size()]);
        auto* racer = body->getComponent<ControlPlayer>();
        // Nothing has been added to the list yet, so the next runner takes this one's start place
        // and skill.
        if (racer == nullptr) {
            platform::Log::error("Rival runner " + runner->name() + " has no ControlPlayer");
            platform::Object::destroy(body);
            continue;
        }
        const auto index = static_cast<int>(lined.size());
        const RivalSkill skill = SkillOf(index, level);
        // Must come before the brain is added, which takes its finger from the racer.
        racer->finger = body->addComponent<Finger>();
        // Run by the physics mover, which no body of its own stops: it passes through all.
        if (racer->body) {
            racer->body->isKinematic = false;
            racer->body->useGravity = false;
        }
        racer->maxPhysicSpeed = player.maxPhysicSpeed * skill.speedShare;
        racer->cadenceShoot = cadenceShoot;
        racer->rivalShotSeconds = shotSeconds;
        platform::Node* carried = marks ? platform::Node::instantiate(*marks, body) : nullptr;
        RivalMarks* shown = carried != nullptr ? carried->getComponent<RivalMarks>() : nullptr;
        if (shown != nullptr && shown->name) shown->name->setText(runner->name());
        // The seed is level * 3 + index + 1: level 2 gives 7, 8 and 9, and level 3 goes on from
        // 10.
        body->addComponent<RivalBrain>([&](RivalBrain& brain) {
            brain.skill = skill;
            // Any level, to the last a player reaches, gives each rival a seed of its own.
            brain.seed = static_cast<int>(static_cast<std::uint32_t>(level) * kMostRivals +
                                          static_cast<std::uint32_t>(index) + 1);
            brain.racer = racer;
            brain.finger = racer->finger;
            if (shown != nullptr) brain.eye = shown->eye;
        });
        lined.push_back({racer, shown != nullptr ? shown->place.get() : nullptr});
    }
    return lined;
}

void Rivals::reflect(platform::TypeBuilder<Rivals>& type) {
    type.name("VantorGame.Rivals")
        .field("count", &Rivals::count, kMostRivals)
        .field("runners", &Rivals::runners)
        .field("marks", &Rivals::marks)
        .field("startPlaces", &Rivals::startPlaces)
        .field("easiest", &Rivals::easiest)
        .field("hardest", &Rivals::hardest)
        .field("hardestFromLevel", &Rivals::hardestFromLevel, 15)
        .field("skillShares", &Rivals::skillShares)
        .field("cadenceShoot", &Rivals::cadenceShoot, 0.15f)
        .field("shotSeconds", &Rivals::shotSeconds, 0.3f)
        .field("firstPlaceBonus", &Rivals::firstPlaceBonus, 20);
}

}  // namespace VantorGame
