#pragma once
// A colour target: it breaks only under a bullet of its own colour, may travel along a path
// and may change colour by itself. Its "Point"-tagged volume is what kills a racer running
// into it (see ControlPlayer). The enabled targets, the finish board among them, are listed
// (platform::EnabledList) for the autoplay bot.

#include <memory>
#include <vector>

#include "framework/audio/audio_clip_attribute.h"
#include "framework/tween/tween_alpha.h"
#include "framework/tween/tween_position.h"
#include "game/colours/target_feedback.h"
#include "game/track/moving_path_object.h"
#include "game/track/track_volumes.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_listener.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"

namespace VantorGame {

class Point : public MovingPathObject, public platform::ContactListener {
public:
    static void reflect(platform::TypeBuilder<Point>& type);

    // The colour of racers, bullets, targets and portals; material arrays are indexed by it.
    enum eCOLOR_POINT : int { YELLOW = 0, RED = 1, BLUE = 2, VIOLET = 3, GREY = 4 };
    static constexpr int kColorCount = 5;
    // The material of a per-colour array for `color`; none when the array has no such entry.
    [[nodiscard]] static std::shared_ptr<platform::Material> MaterialFor(
        const std::vector<std::shared_ptr<platform::Material>>& perColor, int color) {
        return color >= 0 && static_cast<std::size_t>(color) < perColor.size()
                   ? perColor[static_cast<std::size_t>(color)]
                   : nullptr;
    }

    // Colours the path line when there is no meshRenderer.
    std::shared_ptr<platform::Material> yellowMaterial;
    // Shared material per colour value.
    std::vector<std::shared_ptr<platform::Material>> obstacleMaterial;
    platform::Ref<platform::Renderer> meshRenderer;
    bool autoChangeColor = false;
    // Seconds per colour when changing by itself.
    float timeToChangeColor = 2;
    bool haveBeenTouched = false;
    // Struck by bullets; disabled when the target breaks, which opens the way.
    platform::Ref<platform::Collider> boxCollider;
    // Has the trigger "TouchedOK".
    platform::Ref<platform::Animator> anim;
    VantorGameEngine::AudioClipAttribute goodColorSfx;
    eCOLOR_POINT pointColor = YELLOW;
    // Points pop-up and fading element; either may be absent.
    platform::Ref<VantorGameEngine::TweenPosition> pointText;
    platform::Ref<VantorGameEngine::TweenAlpha> tweenAlpha;
    // Shows the finish target's result.
    platform::Ref<platform::Text> textnbPoint;
    // What a player sees and hears of a hit; may be absent.
    platform::Ref<TargetFeedback> feedback;

    void onEnable() override;
    void onDisable() override;
    void Init() override;
    void Respawn() override;
    void update() override;
    void onCollisionEnter(const platform::Collision& collision) override;

    void TouchByPlayer(eCOLOR_POINT color);

    // Hit by a bullet of its colour: the break countdown runs or has run.
    [[nodiscard]] bool isBroken() const { return destroyIt; }
    // The finish board scores any colour and is never run into.
    [[nodiscard]] virtual bool isFinishBoard() const { return false; }
    // Its "Point"-tagged colliders, on its node and below (not those of a target below it).
    [[nodiscard]] const TrackVolumes& volumes() const { return volumes_; }

protected:
    float timerChangeColor = 0;
    void InitColor();
    void HidePointText();

private:
    TrackVolumes volumes_;
    bool destroyIt = false;
    float timeToDestroy = 0.5f;
    float timerToDestroy = 0.5f;
};

void reflect(platform::TypeBuilder<Point::eCOLOR_POINT>& type);

// "yellow", "red", "blue", "violet", "grey".
[[nodiscard]] const char* colorName(Point::eCOLOR_POINT color);

}  // namespace VantorGame
