#pragma once
// Plays an animator controller on its node, after the per-frame steps: it advances the
// current state (and, during a transition, the next one as well, the two blended), takes the
// first transition whose conditions hold (transitions from any state first; those never
// re-enter the current state), writes the tracks to their nodes and calls each event's
// operation by name on the node once per pass over its time.
//
// Normal mode counts game time; UnscaledTime counts real time, so menus animate while the
// game is frozen. Disabling the animator pauses it; its state and parameters stay.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace platform {

class Node;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

void reflect(TypeBuilder<AnimatorUpdateMode>& type);

struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    // Passes through the state so far: 0.5 is halfway through the first, 2.25 a quarter
    // into the third. A state of length 0 reads as 1.
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;
    [[nodiscard]] bool isName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
public:
    static void reflect(TypeBuilder<Animator>& type);

    std::shared_ptr<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    void setBool(std::string_view name, bool value);
    [[nodiscard]] bool getBool(std::string_view name);
    void setInteger(std::string_view name, int value);
    [[nodiscard]] int getInteger(std::string_view name);
    void setFloat(std::string_view name, float value);
    [[nodiscard]] float getFloat(std::string_view name);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    // For buttons and events, which pass one fixed argument: the parameter's name.
    void setBoolTrue(const std::string& name) { setBool(name, true); }
    void setBoolFalse(const std::string& name) { setBool(name, false); }
    void setTriggerNamed(const std::string& name) { setTrigger(name); }
    void resetTriggerNamed(const std::string& name) { resetTrigger(name); }

    // Layer 0 is the only layer; asking for another logs an error and reads as empty.
    [[nodiscard]] AnimatorStateInfo getCurrentStateInfo(int layer);
    [[nodiscard]] bool isInTransition(int layer);

    // Advances by `seconds` (before speed) as a frame does.
    void advance(float seconds);
    void awake() override;
    void lateUpdate() override;

private:
    struct Playing {
        int state = -1;
        float time = 0;
        bool fresh = true;  // no time has been played yet: events at 0 are still due
    };

    // Takes up a new controller: parameter defaults, its default state.
    bool bind();
    // The parameter's index after checking it exists and has the type; -1 (logged) otherwise.
    int parameter(std::string_view name, AnimatorParameterType type);
    [[nodiscard]] const AnimatorState& stateOf(const Playing& p) const;
    [[nodiscard]] float normalized(const Playing& p) const;
    [[nodiscard]] bool conditionsHold(const AnimatorTransition& t) const;
    [[nodiscard]] bool exitTimeReached(const AnimatorTransition& t, float before,
                                       float after) const;
    void play(Playing& p, float seconds);
    // Stops early when an event destroys the animator or swaps its controller.
    void fireEvents(const AnimatorState& state, float from, float to, bool inclusive);
    void startTransitions(float before, float after);
    void applyPose();
    Node* target(const std::string& path);

    std::shared_ptr<AnimatorController> bound_;
    std::vector<float> values_;
    Playing current_;
    Playing next_;
    bool transitioning_ = false;
    float transitionTime_ = 0;
    float transitionDuration_ = 0;
    // One pose's values, per track target and property; kept for its room.
    struct PoseSample {
        const std::string* path;
        AnimatedProperty property;
        bool fromCurrent = false, fromNext = false;
        Vec4 current, next;
    };
    std::vector<PoseSample> pose_;
    std::unordered_map<std::string, Ref<Node>> targets_;
    std::unordered_set<std::string> reported_;
};

}  // namespace platform
