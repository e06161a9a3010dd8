#pragma once
// A colour portal: the racers (the player with a chime) and the bullets passing through take
// its colour. The enabled portals are listed (platform::EnabledList) for the autoplay bot.

#include <memory>
#include <vector>

#include "framework/audio/audio_clip_attribute.h"
#include "game/colours/point.h"
#include "game/track/moving_path_object.h"
#include "game/track/track_volumes.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_listener.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace VantorGame {

class ChangeColorPortal : public MovingPathObject, public platform::ContactListener {
public:
    static void reflect(platform::TypeBuilder<ChangeColorPortal>& type);

    // Shown for YELLOW, VIOLET and GREY.
    std::shared_ptr<platform::Material> yellowMaterial;
    // Shown for RED.
    std::shared_ptr<platform::Material> redMaterial;
    // Shown for BLUE.
    std::shared_ptr<platform::Material> violetMaterial;
    platform::Ref<platform::Renderer> meshRenderer;
    platform::Ref<platform::Renderer> windowMeshRenderer;
    Point::eCOLOR_POINT pointColor = Point::YELLOW;
    VantorGameEngine::AudioClipAttribute sfx;
    // One per colour value 0, 1, 2.
    std::vector<platform::Ref<platform::ParticleSystem>> particleSystems;

    [[nodiscard]] const TrackVolumes& volumes() const { return volumes_; }

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

private:
    void InitColor();

    TrackVolumes volumes_;
};

}  // namespace VantorGame
