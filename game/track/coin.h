#pragma once
// A coin on the track: the racer running through it collects it.

#include "framework/audio/audio_clip_attribute.h"
#include "platform/core/component.h"
#include "platform/physics/contact_listener.h"

namespace VantorGame {

class Coin : public platform::Component, public platform::ContactListener {
public:
    static void reflect(platform::TypeBuilder<Coin>& type);

    VantorGameEngine::AudioClipAttribute sfx;

    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace VantorGame
