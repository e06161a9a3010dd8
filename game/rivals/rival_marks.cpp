/*
 * Scales a rival's label by its distance from the main camera, working from the scale noted at
 * start.
 */
#include "game/rivals/rival_marks.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void RivalMarks::start() {
    if (label) labelScale_ = label->localScale();
}

void RivalMarks::lateUpdate() {
    const platform::Camera* camera = platform::Camera::main();
    // A labelDistance of 0 or less turns the shrinking off, which also keeps the division below
    // from dividing by zero.
    if (!label || camera == nullptr || labelDistance <= 0) return;
    const float distance = (label->position() - camera->node()->position()).length();
    // Starts from the stored scale, since shrinking the current one would compound each frame.
    // With 40, a label 10 away gets a quarter of its scale.
    label->setLocalScale(labelScale_ * std::min(1.0f, distance / labelDistance));
}

void RivalMarks::reflect(platform::TypeBuilder<RivalMarks>& type) {
    type.name("VantorGame.RivalMarks")
        .field("name", &RivalMarks::name)
        .field("place", &RivalMarks::place)
        .field("eye", &RivalMarks::eye)
        .field("label", &RivalMarks::label)
        .field("labelDistance", &RivalMarks::labelDistance, 40.0f);
}

}  // namespace VantorGame
