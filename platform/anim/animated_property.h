#pragma once
// Writes one animated value to its target node.

#include "platform/anim/animator_controller.h"

namespace platform {

class Node;

// False when the node lacks the component the property lives on (a canvas group for alpha,
// an image or label for color).
bool applyAnimatedProperty(Node& target, AnimatedProperty property, Vec4 value);

// Between two samples of `property` at weight t (0: a, 1: b); active switches halfway.
[[nodiscard]] Vec4 blendAnimatedProperty(AnimatedProperty property, Vec4 a, Vec4 b, float t);

}  // namespace platform
