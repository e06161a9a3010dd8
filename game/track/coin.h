#pragma once
// A coin on the track: the racer running through it collects it. The enabled coins are listed
// (platform::EnabledList) for the autoplay bot.

#include "framework/audio/audio_clip_attribute.h"
#include "game/track/track_volumes.h"
#include "platform/core/component.h"
#include "platform/physics/contact_listener.h"

namespace VantorGame {

class Coin : public platform::Component, public platform::ContactListener {
public:
    static void reflect(platform::TypeBuilder<Coin>& type);

    VantorGameEngine::AudioClipAttribute sfx;

    [[nodiscard]] const TrackVolumes& volumes() const { return volumes_; }

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(platform::Collider& other) override;

private:
    TrackVolumes volumes_;
};

}  // namespace VantorGame
