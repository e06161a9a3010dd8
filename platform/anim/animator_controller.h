#pragma once
// An animator controller: parameters, the states of layer 0 with their property tracks and
// events, and the transitions between them. Read from a JSON file (FORMAT.md beside this).

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatedProperty { Alpha, LocalPosition, LocalScale, LocalEulerAngles, Color, Active };

struct Keyframe {
    float time = 0;  // seconds into the state
    Vec4 value;      // alpha and active use x; vectors x, y, z; colours r, g, b, a
};

struct PropertyTrack {
    std::string path;  // the target node below the animator's node; "" for the node itself
    AnimatedProperty property = AnimatedProperty::Alpha;
    std::vector<Keyframe> keys;  // by time

    // Linear between keys, held before the first and after the last; active steps.
    [[nodiscard]] Vec4 sample(float time) const;
};

struct AnimationEvent {
    float time = 0;  // seconds into the state
    std::string function;
    std::any argument;  // int, float, std::string or none
};

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;  // by time
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct TransitionCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    float duration = 0;  // seconds
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    // -1 when there is none of that name.
    [[nodiscard]] int findParameter(std::string_view name) const;
    [[nodiscard]] int findState(std::string_view name) const;

    // Throws DataError naming `file`, the JSON path and what was expected.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& json,
                                                        const std::string& file);
    // Reads <assetsPath>/<path>.
    static std::shared_ptr<AnimatorController> load(const std::string& assetsPath,
                                                    const std::string& path);
};

}  // namespace platform
