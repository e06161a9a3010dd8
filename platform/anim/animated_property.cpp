/*
 * Applies animation samples to a node and mixes two of them. Every property travels as a Vec4, of
 * which each kind reads only the parts it needs: x for alpha and active, x to z for the transform,
 * all four for colour.
 */
#include "platform/anim/animated_property.h"

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

bool applyAnimatedProperty(Node& target, AnimatedProperty property, Vec4 value) {
    const Vec3 v{value.x, value.y, value.z};
    switch (property) {
        case AnimatedProperty::Alpha: {
            auto* group = target.getComponent<CanvasGroup>();
            if (group == nullptr) return false;
            group->alpha = value.x;
            return true;
        }
        case AnimatedProperty::Color: {
            auto* graphic = target.getComponent<Graphic>();
            if (graphic == nullptr) return false;
            graphic->color = {value.x, value.y, value.z, value.w};
            return true;
        }
        case AnimatedProperty::LocalPosition:
            target.setLocalPosition(v);
            return true;
        case AnimatedProperty::LocalScale:
            target.setLocalScale(v);
            return true;
        case AnimatedProperty::LocalEulerAngles:
            target.setLocalEulerAngles(v);
            return true;
        case AnimatedProperty::Active:
            // Compares first, so a track sampled every frame calls setActive only when the state
            // really changes.
            if (target.activeSelf() != (value.x >= 0.5f)) target.setActive(value.x >= 0.5f);
            return true;
    }
    // Reached only by a value outside the enumerators handled above.
    return false;
}

Vec4 blendAnimatedProperty(AnimatedProperty property, Vec4 a, Vec4 b, float t) {
    // A switch has no in-between, so one sample is taken whole: at t 0.49 it is a, at 0.5 it is b.
    if (property == AnimatedProperty::Active) return t >= 0.5f ? b : a;
    return lerp(a, b, t);
}

}  // namespace platform
