/*
 * Runs one controller's state machine and writes its pose to nodes. A frame enters through
 * lateUpdate and advance, which plays the current state, sends the events it passed, looks for a
 * transition and then applies the pose. Parameter calls only change values_, which the next search
 * for a transition reads. These entry points go through bind first, since state indices and
 * parameter slots mean something only for the controller in bound_. An event can run arbitrary
 * code, so the pass checks after each one that the animator and controller are still the same.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/anim/animated_property.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace platform {
namespace {

const char* parameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

bool layerZero(int layer) {
    if (layer == 0) return true;
    Log::error("Animator has no layer " + std::to_string(layer) + "; only layer 0 exists.");
    return false;
}

}  // namespace

// Compares the public field with the controller in use, so assigning `controller` takes effect at
// the next call that binds, and costs one comparison otherwise. A swap drops the parameter values,
// the cached targets and a running transition; reported_ stays, so a bad target is not logged
// again.
bool Animator::bind() {
    if (controller == bound_) return bound_ != nullptr;
    bound_ = controller;
    values_.clear();
    targets_.clear();
    transitioning_ = false;
    current_ = {};
    next_ = {};
    if (!bound_) return false;
    for (const AnimatorParameter& p : bound_->parameters) values_.push_back(p.defaultValue);
    current_.state = bound_->defaultState;
    // Every target and the room of the largest blend of two states, taken now: playing
    // allocates nothing.
    std::size_t most = 0, second = 0;
    // Keeps the two largest track counts: states with 5, 3 and 4 tracks give 5 and 4, so room for
    // 9 samples. A state blending into itself needs less, as its tracks share samples.
    for (const AnimatorState& state : bound_->states) {
        const std::size_t tracks = state.tracks.size();
        if (tracks > most) {
            second = most;
            most = tracks;
        } else if (tracks > second) {
            second = tracks;
        }
        for (const PropertyTrack& track : state.tracks) {
            if (!track.path.empty()) targets_.try_emplace(track.path, node()->find(track.path));
        }
    }
    pose_.reserve(most + second);
    return true;
}

// Bound as it wakes, so that its first frame, perhaps in the middle of a race, finds its room
// taken.
void Animator::awake() { (void)bind(); }

// The setters and getters go through here. A wrong name or type is logged, after which a setter
// changes nothing and a getter reads false or 0.
int Animator::parameter(std::string_view name, AnimatorParameterType type) {
    if (!bind()) {
        Log::error("Animator on " + node()->name() + " has no controller: parameter '" +
                   std::string(name) + "' does not exist.");
        return -1;
    }
    const int index = bound_->findParameter(name);
    if (index < 0) {
        Log::error("Parameter '" + std::string(name) + "' does not exist.");
        return -1;
    }
    const AnimatorParameterType actual = bound_->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Log::error("Parameter '" + std::string(name) + "' is a " + parameterTypeName(actual) +
                   ", not a " + parameterTypeName(type) + ".");
        return -1;
    }
    return index;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, AnimatorParameterType::Bool); i >= 0)
        values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::getBool(std::string_view name) {
    const int i = parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

// Kept as a float, like the other types, so that conditions compare one kind of value; whole
// numbers are exact up to 16,777,216.
void Animator::setInteger(std::string_view name, int value) {
    if (int i = parameter(name, AnimatorParameterType::Int); i >= 0)
        values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

int Animator::getInteger(std::string_view name) {
    const int i = parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameter(name, AnimatorParameterType::Float); i >= 0)
        values_[static_cast<std::size_t>(i)] = value;
}

float Animator::getFloat(std::string_view name) {
    const int i = parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}

// Stays set until a transition with this trigger among its conditions is taken, or until it is
// reset.
void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, AnimatorParameterType::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, AnimatorParameterType::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)] = 0;
}

// Needs a bound controller: an unbound Playing has state -1, which is no index.
const AnimatorState& Animator::stateOf(const Playing& p) const {
    return bound_->states[static_cast<std::size_t>(p.state)];
}

// Counts passes and is not wrapped: 3 seconds into a state of length 2 is 1.5. Length 0 gives 1,
// which also avoids dividing by zero.
float Animator::normalized(const Playing& p) const {
    const float length = stateOf(p).length;
    return length > 0 ? p.time / length : 1;
}

// During a transition this still describes the state being left; the next one shows up once the
// blend has ended.
AnimatorStateInfo Animator::getCurrentStateInfo(int layer) {
    if (!layerZero(layer) || !bind()) return {};
    const AnimatorState& s = stateOf(current_);
    return {s.name, s.length, normalized(current_), s.speed, s.loop};
}

bool Animator::isInTransition(int layer) { return layerZero(layer) && bind() && transitioning_; }

void Animator::lateUpdate() {
    advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                           : Time::deltaTime());
}

void Animator::advance(float seconds) {
    if (!bind()) return;
    const Ref<Animator> self(this);
    // An event may swap the controller (or destroy this animator); the pass ends there.
    const std::shared_ptr<AnimatorController> playing = bound_;
    // Both comparisons are needed: `controller` differs as soon as an event assigns it, bound_
    // only once a later call has bound it. `self` is tested first, as the members are gone if the
    // animator is.
    const auto swapped = [&] { return !self || bound_ != playing || controller != playing; };
    const float step = seconds * speed;
    // Taken before play moves the time, so that exitTimeReached can tell whether a pass ended
    // within this step.
    const float before = normalized(current_);
    play(current_, step);
    if (swapped()) return;
    if (transitioning_) {
        play(next_, step);
        if (swapped()) return;
        // The blend runs at the animator's speed but not at either state's own speed.
        transitionTime_ += step;
        if (transitionTime_ >= transitionDuration_) {
            // The next state keeps the time it played while blending, so it goes on without a jump
            // and its events are not sent twice.
            current_ = next_;
            transitioning_ = false;
        }
    } else {
        // Searched only outside a transition, so a running blend is never interrupted by another;
        // a trigger set meanwhile waits for its end.
        startTransitions(before, normalized(current_));
    }
    applyPose();
}

// Time and `fresh` are stored before the events go out, because an event may rebind and reset the
// very Playing that `p` refers to.
void Animator::play(Playing& p, float seconds) {
    const AnimatorState& state = stateOf(p);
    const float from = p.time;
    const bool inclusive = p.fresh;
    p.time += seconds * state.speed;
    p.fresh = false;
    fireEvents(state, from, p.time, inclusive);
}

// Sends the events in the span after `from` up to and including `to`. Leaving out `from` keeps an
// event on the border of two frames from being sent twice; `inclusive` lets it in for a state's
// first step, so that events at 0 are heard. Time running backwards sends nothing.
void Animator::fireEvents(const AnimatorState& state, float from, float to, bool inclusive) {
    if (state.events.empty() || to < from) return;
    const Ref<Animator> self(this);
    // Held: the state belongs to this controller, which an event may swap out.
    const std::shared_ptr<AnimatorController> playing = bound_;
    const float length = state.length;
    const bool loops = state.loop && length > 0;
    // A step may cross the end of a loop. With length 2, from 1.8 to 2.3 covers passes 0 and 1, so
    // an event at 0.1 is tested at 0.1 and at 2.1, and only the second is due.
    const long first = loops ? static_cast<long>(std::floor(from / length)) : 0;
    const long last = loops ? static_cast<long>(std::floor(to / length)) : 0;
    for (long pass = first; pass <= last; ++pass) {
        for (const AnimationEvent& e : state.events) {
            const float at = static_cast<float>(pass) * (loops ? length : 0) + e.time;
            const bool due = (at > from || (inclusive && at == from)) && at <= to;
            if (!due) continue;
            node()->sendMessage(e.function, e.argument, SendMessageOptions::RequireReceiver);
            if (!self || bound_ != playing || controller != playing) return;
        }
    }
}

// All conditions must hold. An empty list holds, which leaves the transition to its exit time, or
// lets it start at once when it has none.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        const float v = values_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v != 0;
                break;
            case ConditionMode::IfNot:
                holds = v == 0;
                break;
            case ConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, float before, float after) const {
    if (!t.hasExitTime) return true;
    // Here the exit time is compared with all the time played: 2.5 on a looping state means two
    // and a half passes.
    if (!stateOf(current_).loop || t.exitTime >= 1) return after >= t.exitTime;
    // A looping state offers the exit time once per pass.
    const float pass = std::floor(after);
    // The second test catches a step that jumps over the exit time: with 0.9, going from 0.85 to
    // 1.05 leaves only 0.05 in the new pass, but the old pass ended, so it counts.
    return after - pass >= t.exitTime || std::floor(before) < pass;
}

// Within each source, the order in the controller's list is the priority: the first transition
// that qualifies wins.
void Animator::startTransitions(float before, float after) {
    const AnimatorTransition* chosen = nullptr;
    for (int source : {AnimatorTransition::kAnyState, current_.state}) {
        for (const AnimatorTransition& t : bound_->transitions) {
            if (t.from != source ||
                (source == AnimatorTransition::kAnyState && t.to == current_.state))
                continue;
            if (conditionsHold(t) && exitTimeReached(t, before, after)) {
                chosen = &t;
                break;
            }
        }
        if (chosen != nullptr) break;
    }
    if (chosen == nullptr) return;
    // Triggers are used up only by the transition taken. One whose exit time has not come yet
    // leaves its trigger set for a later frame.
    for (const TransitionCondition& c : chosen->conditions) {
        if (bound_->parameters[static_cast<std::size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger) {
            values_[static_cast<std::size_t>(c.parameter)] = 0;
        }
    }
    next_ = {chosen->to, 0, true};
    if (chosen->duration > 0) {
        transitioning_ = true;
        transitionTime_ = 0;
        transitionDuration_ = chosen->duration;
    } else {
        // Without a duration the switch is immediate, and applyPose in this same step already
        // shows the new state at time 0.
        current_ = next_;
    }
}

// The cached reference is empty when the node was not found or has been destroyed; the search is
// then repeated, so a target that appears later is picked up.
Node* Animator::target(const std::string& path) {
    if (path.empty()) return node();
    Ref<Node>& cached = targets_[path];
    if (!cached) cached = node()->find(path);
    return cached.get();
}

void Animator::applyPose() {
    // Samples point at path strings inside the controller's tracks, so those of an earlier pose
    // must not be read after a swap.
    pose_.clear();
    auto sampleAll = [&](const Playing& p, bool isNext) {
        const AnimatorState& s = stateOf(p);
        float t = p.time;
        // A looping state wraps, so 5 seconds at length 2 samples at 1; others hold their last
        // pose.
        if (s.length > 0) t = s.loop ? std::fmod(t, s.length) : std::min(t, s.length);
        const std::size_t currents = pose_.size();
        for (const PropertyTrack& track : s.tracks) {
            // The next state's tracks blend with the current state's on the same target.
            PoseSample* found = nullptr;
            // Only the samples the current state added are searched, as the next state's tracks
            // have nothing to blend with among themselves.
            for (std::size_t i = 0; isNext && i < currents && found == nullptr; ++i) {
                if (pose_[i].property == track.property && *pose_[i].path == track.path)
                    found = &pose_[i];
            }
            PoseSample& sample = found != nullptr
                                     ? *found
                                     : pose_.emplace_back(PoseSample{
                                           &track.path, track.property, false, false, {}, {}});
            (isNext ? sample.fromNext : sample.fromCurrent) = true;
            (isNext ? sample.next : sample.current) = track.sample(t);
        }
    };
    sampleAll(current_, false);
    // Runs from 0 to 1: 0.1 seconds into a blend of 0.4 gives 0.25.
    const float weight =
        transitioning_ && transitionDuration_ > 0 ? transitionTime_ / transitionDuration_ : 0;
    if (transitioning_) sampleAll(next_, true);

    for (const PoseSample& sample : pose_) {
        const std::string& path = *sample.path;
        const AnimatedProperty property = sample.property;
        // A property that only one of the two states animates is written at that state's full
        // value, whatever the weight.
        Vec4 value = sample.fromCurrent ? sample.current : sample.next;
        if (sample.fromCurrent && sample.fromNext)
            value = blendAnimatedProperty(property, sample.current, sample.next, weight);
        Node* node = target(path);
        const bool applied = node != nullptr && applyAnimatedProperty(*node, property, value);
        // insert reports whether the key is new, so a failing path and property is logged once and
        // not every frame.
        if (!applied &&
            reported_.insert(path + "#" + std::to_string(static_cast<int>(property))).second) {
            Log::error(
                "Animator on " + this->node()->name() + ": track target '" + path +
                (node == nullptr ? "' does not exist" : "' lacks the component of its property"));
        }
    }
}

void reflect(TypeBuilder<AnimatorUpdateMode>& type) {
    type.name("platform.AnimatorUpdateMode").values({{"Normal", 0}, {"UnscaledTime", 1}});
}

// The operations use the wrappers that take just a parameter name, since setBool itself needs a
// second argument.
void Animator::reflect(TypeBuilder<Animator>& type) {
    type.name("platform.Animator")
        .field("controller", &Animator::controller)
        .field("updateMode", &Animator::updateMode)
        .field("speed", &Animator::speed)
        .operation("SetBoolTrue", &Animator::setBoolTrue)
        .operation("SetBoolFalse", &Animator::setBoolFalse)
        .operation("SetTrigger", &Animator::setTriggerNamed)
        .operation("ResetTrigger", &Animator::resetTriggerNamed);
}

}  // namespace platform
