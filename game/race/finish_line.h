#pragma once
// The trigger across the end of the finish chunk: each racer crossing it takes its place in
// the race, a rival stops there, and the player crossing it ends the level.

#include <vector>

#include "framework/audio/audio_clip_attribute.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace VantorGame {

class FinishLine : public platform::Component, public platform::ContactListener {
public:
    static void reflect(platform::TypeBuilder<FinishLine>& type);

    // Entries 0 and 1 burst when the racer crosses.
    std::vector<platform::Ref<platform::Node>> confetti;
    VantorGameEngine::AudioClipAttribute endSFX;

    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace VantorGame
