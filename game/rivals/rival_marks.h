#pragma once
// What a rival carries besides its runner's body: a dark ring on the road under it and a label
// over its head with its name and its place, which tell it from the player at a glance, and
// the eye its brain looks through. Nearer the race camera than the player, the label shrinks,
// so that a rival running behind does not cover the screen with it.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace VantorGame {

class RivalMarks : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<RivalMarks>& type);

    platform::Ref<platform::Text> name;
    // The race manager writes the rival's place here.
    platform::Ref<platform::Text> place;
    platform::Ref<platform::Camera> eye;
    platform::Ref<platform::Node> label;
    // The label has its own size this far from the camera and further.
    float labelDistance = 40;

    void start() override;
    void lateUpdate() override;

private:
    platform::Vec3 labelScale_;
};

}  // namespace VantorGame
