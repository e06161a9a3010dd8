/*
 * Finds parameters and states by name with a linear scan, and evaluates a property track at a
 * given time from its time-ordered keys.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

namespace platform {

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Vec4 PropertyTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The two early returns leave time strictly inside the key range, so both neighbours exist.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    // With keys at 1 and 3 seconds, time 1.5 gives 0.5 / 2 = 0.25.
    const float t = span > 0 ? (time - a.time) / span : 1;
    return lerp(a.value, b.value, t);
}

}  // namespace platform
