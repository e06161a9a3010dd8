// Reading animator controllers from their JSON files.

#include <algorithm>

#include "platform/anim/animator_controller.h"
#include "platform/core/field_codec.h"
#include "platform/data/asset_files.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Refuses keys the format does not have, so a misspelt key is not silently ignored.
void onlyKeys(const json& object, std::initializer_list<const char*> allowed, ReadContext& ctx) {
    // The offending key is pushed as a scope before failing, so the error path ends at that key
    // and the message lists the allowed ones. Callers run expectObject first, because items() also
    // walks arrays, with their indexes as keys.
    for (const auto& item : object.items()) {
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* k) { return item.key() == k; })) {
            ReadContext::Scope scope(ctx, item.key());
            std::string names;
            for (const char* k : allowed) names += (names.empty() ? "" : ", ") + std::string(k);
            ctx.fail("one of the keys " + names);
        }
    }
}

// The presence check has to come first: operator[] on a const json does not insert a missing key
// and must not be called for one. The result refers into the caller's document, so it is valid
// only as long as that is. Callers usually open the key's scope beforehand, so that a missing key
// is reported under its own path.
const json& required(const json& object, const char* key, const char* expected, ReadContext& ctx) {
    if (!object.contains(key)) ctx.fail(std::string("a key \"") + key + "\" with " + expected);
    return object[key];
}

// An absent key leaves out untouched, which makes the member initialisers of the structs the
// defaults of the format. For example, a state without "speed" keeps 1.
template <class T>
void readField(const json& object, const char* key, T& out, ReadContext& ctx) {
    if (!object.contains(key)) return;
    ReadContext::Scope scope(ctx, key);
    FieldCodec<T>::read(object[key], out, ctx);
}

// A missing key reads as an empty array, so callers can loop without a check. The empty array is
// static because the function returns a reference. The scope opened here ends on return, so
// callers open the key again while they read the elements.
const json& arrayAt(const json& object, const char* key, ReadContext& ctx) {
    static const json empty = json::array();
    if (!object.contains(key)) return empty;
    ReadContext::Scope scope(ctx, key);
    if (!object[key].is_array()) ctx.fail("an array");
    return object[key];
}

void expectObject(const json& v, const char* what, ReadContext& ctx) {
    if (!v.is_object()) ctx.fail(what);
}

// Comparing a json value with a string literal is false for any value that is not a string, so a
// number or null ends in the failure below without a type check of its own. The failure throws,
// which is why no return follows it.
AnimatorParameterType parameterType(const json& v, ReadContext& ctx) {
    if (v == "Float") return AnimatorParameterType::Float;
    if (v == "Int") return AnimatorParameterType::Int;
    if (v == "Bool") return AnimatorParameterType::Bool;
    if (v == "Trigger") return AnimatorParameterType::Trigger;
    ctx.fail("one of Float, Int, Bool, Trigger");
}

// The type is read before the default, because it decides which kind of JSON value the default may
// be. The order of the keys in the file does not matter, since each is looked up by name.
AnimatorParameter readParameter(const json& v, ReadContext& ctx) {
    expectObject(v, "a parameter {\"name\", \"type\", \"default\"}", ctx);
    onlyKeys(v, {"name", "type", "default"}, ctx);
    AnimatorParameter p;
    {
        ReadContext::Scope scope(ctx, "name");
        FieldCodec<std::string>::read(required(v, "name", "a string", ctx), p.name, ctx);
    }
    {
        ReadContext::Scope scope(ctx, "type");
        p.type = parameterType(required(v, "type", "Float, Int, Bool or Trigger", ctx), ctx);
    }
    // Without a default the value stays 0, which means false for a bool and not set for a trigger.
    if (v.contains("default")) {
        ReadContext::Scope scope(ctx, "default");
        const json& d = v["default"];
        switch (p.type) {
            case AnimatorParameterType::Float:
                // Whole numbers pass as well, so 2 is a valid default for a float.
                if (!d.is_number()) ctx.fail("a number");
                p.defaultValue = d.get<float>();
                break;
            case AnimatorParameterType::Int:
                // This goes by how the number is written: 2 is accepted, 2.0 is refused.
                if (!d.is_number_integer()) ctx.fail("an integer");
                // Every parameter type shares the one float field, so an int of 3 is kept as 3.0
                // and a bool of true as 1.0.
                p.defaultValue = static_cast<float>(d.get<int>());
                break;
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                if (!d.is_boolean()) ctx.fail("a boolean");
                p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                break;
        }
    }
    return p;
}

AnimatedProperty propertyOf(const json& v, ReadContext& ctx) {
    if (v == "alpha") return AnimatedProperty::Alpha;
    if (v == "localPosition") return AnimatedProperty::LocalPosition;
    if (v == "localScale") return AnimatedProperty::LocalScale;
    if (v == "localEulerAngles") return AnimatedProperty::LocalEulerAngles;
    if (v == "color") return AnimatedProperty::Color;
    if (v == "active") return AnimatedProperty::Active;
    ctx.fail("one of alpha, localPosition, localScale, localEulerAngles, color, active");
}

// Packs a key's value into the Vec4 layout that its property uses, with unused components at 0. An
// alpha of 0.5 becomes (0.5, 0, 0, 0) and an active of true becomes (1, 0, 0, 0). The property
// also selects the codec, so it must be known before any key is read.
Vec4 keyValue(AnimatedProperty property, const json& v, ReadContext& ctx) {
    switch (property) {
        case AnimatedProperty::Alpha: {
            float a = 0;
            FieldCodec<float>::read(v, a, ctx);
            return {a, 0, 0, 0};
        }
        case AnimatedProperty::Active: {
            bool on = false;
            FieldCodec<bool>::read(v, on, ctx);
            return {on ? 1.0f : 0.0f, 0, 0, 0};
        }
        case AnimatedProperty::Color: {
            Color c;
            FieldCodec<Color>::read(v, c, ctx);
            return {c.r, c.g, c.b, c.a};
        }
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
        case AnimatedProperty::LocalEulerAngles: {
            Vec3 p;
            FieldCodec<Vec3>::read(v, p, ctx);
            return {p.x, p.y, p.z, 0};
        }
    }
    // Reached only by a property outside the enumerators handled above.
    return {};
}

PropertyTrack readTrack(const json& v, ReadContext& ctx) {
    expectObject(v, "a track {\"node\", \"property\", \"keys\"}", ctx);
    onlyKeys(v, {"node", "property", "keys"}, ctx);
    PropertyTrack track;
    // Without "node" the path stays empty, which targets the animator's own node.
    readField(v, "node", track.path, ctx);
    {
        ReadContext::Scope scope(ctx, "property");
        track.property = propertyOf(required(v, "property", "a property name", ctx), ctx);
    }
    const json& keys = arrayAt(v, "keys", ctx);
    // Opened only after arrayAt has returned, because arrayAt opens a "keys" scope itself and an
    // error there would otherwise name the key twice.
    ReadContext::Scope keysScope(ctx, "keys");
    // A missing "keys" also ends here, as arrayAt turns it into an empty array.
    if (keys.empty()) ctx.fail("at least one key {\"time\": seconds, \"value\": ...}");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ReadContext::Scope scope(ctx, std::to_string(i));
        const json& k = keys[i];
        expectObject(k, "a key {\"time\": seconds, \"value\": ...}", ctx);
        onlyKeys(k, {"time", "value"}, ctx);
        Keyframe key;
        {
            ReadContext::Scope timeScope(ctx, "time");
            FieldCodec<float>::read(required(k, "time", "seconds", ctx), key.time, ctx);
            // PropertyTrack::sample searches the keys by bisection, so they must be in time order;
            // unlike events, they are refused rather than sorted. Equal times are allowed and make
            // a jump: with keys at 0, 1, 1 and 2, sampling just before 1 approaches the first of
            // the pair, and sampling at 1 gives the second.
            if (!track.keys.empty() && key.time < track.keys.back().time)
                ctx.fail("a time no earlier than the key before");
        }
        ReadContext::Scope valueScope(ctx, "value");
        key.value = keyValue(track.property, required(k, "value", "a value", ctx), ctx);
        track.keys.push_back(key);
    }
    return track;
}

AnimationEvent readEvent(const json& v, ReadContext& ctx) {
    expectObject(v, "an event {\"time\", \"function\", \"argument\"}", ctx);
    onlyKeys(v, {"time", "function", "argument"}, ctx);
    AnimationEvent e;
    {
        ReadContext::Scope scope(ctx, "time");
        FieldCodec<float>::read(required(v, "time", "seconds", ctx), e.time, ctx);
    }
    {
        ReadContext::Scope scope(ctx, "function");
        FieldCodec<std::string>::read(required(v, "function", "an operation name", ctx), e.function,
                                      ctx);
    }
    // Without this key the argument stays an empty std::any, which stands for an event that passes
    // nothing.
    if (v.contains("argument")) {
        ReadContext::Scope scope(ctx, "argument");
        const json& a = v["argument"];
        // Integers are tested first because is_number() is true for them too. The order makes 3 an
        // int and 3.0 a float, and the std::any keeps exactly that type. Booleans, null, arrays
        // and objects are refused.
        if (a.is_number_integer())
            e.argument = a.get<int>();
        else if (a.is_number())
            e.argument = a.get<float>();
        else if (a.is_string())
            e.argument = a.get<std::string>();
        else
            ctx.fail("an integer, a number or a string");
    }
    return e;
}

AnimatorState readState(const json& v, ReadContext& ctx) {
    expectObject(v, "a state {\"name\", \"length\", ...}", ctx);
    onlyKeys(v, {"name", "length", "speed", "loop", "tracks", "events"}, ctx);
    AnimatorState s;
    {
        ReadContext::Scope scope(ctx, "name");
        FieldCodec<std::string>::read(required(v, "name", "a string", ctx), s.name, ctx);
    }
    readField(v, "length", s.length, ctx);
    // readField has already closed its scope, so "length" is opened again to give the error the
    // right path. A length of 0 is accepted and is also the default.
    if (s.length < 0) {
        ReadContext::Scope scope(ctx, "length");
        ctx.fail("a length of 0 seconds or more");
    }
    readField(v, "speed", s.speed, ctx);
    readField(v, "loop", s.loop, ctx);
    const json& tracks = arrayAt(v, "tracks", ctx);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        ReadContext::Scope a(ctx, "tracks");
        ReadContext::Scope b(ctx, std::to_string(i));
        s.tracks.push_back(readTrack(tracks[i], ctx));
    }
    const json& events = arrayAt(v, "events", ctx);
    for (std::size_t i = 0; i < events.size(); ++i) {
        ReadContext::Scope a(ctx, "events");
        ReadContext::Scope b(ctx, std::to_string(i));
        s.events.push_back(readEvent(events[i], ctx));
    }
    // Events may be listed in any order in the file. The stable sort keeps those with equal times
    // in file order: times 0.5, 0.2, 0.5 become 0.2, then the two at 0.5 as they were written.
    std::stable_sort(
        s.events.begin(), s.events.end(),
        [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
    return s;
}

// Turns a state's name into its index in c.states. It can find only states already added, so the
// whole state list must be read before this is called. A value that is not a string fails in the
// same way as an unknown name, with the known names listed to help correct the file.
int stateIndex(const AnimatorController& c, const json& v, ReadContext& ctx) {
    if (v.is_string()) {
        const int index = c.findState(v.get<std::string>());
        if (index >= 0) return index;
    }
    std::string names;
    for (const AnimatorState& s : c.states) names += (names.empty() ? "" : ", ") + s.name;
    ctx.fail("the name of a state (" + names + ")");
}

ConditionMode conditionMode(const json& v, ReadContext& ctx) {
    if (v == "If") return ConditionMode::If;
    if (v == "IfNot") return ConditionMode::IfNot;
    if (v == "Equals") return ConditionMode::Equals;
    if (v == "NotEqual") return ConditionMode::NotEqual;
    if (v == "Greater") return ConditionMode::Greater;
    if (v == "Less") return ConditionMode::Less;
    ctx.fail("one of If, IfNot, Equals, NotEqual, Greater, Less");
}

// Says which comparisons make sense for a parameter type. A trigger can only be tested as set, a
// bool as set or not set, an int by the four numeric modes, and a float only by Greater or Less,
// not by equality. The messages in readCondition spell out the same rules, so change both
// together.
bool modeFits(AnimatorParameterType type, ConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return mode == ConditionMode::If;
        case AnimatorParameterType::Bool:
            return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case AnimatorParameterType::Int:
            return mode != ConditionMode::If && mode != ConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    }
    return false;
}

TransitionCondition readCondition(const AnimatorController& c, const json& v, ReadContext& ctx) {
    expectObject(v, "a condition {\"parameter\", \"mode\", \"threshold\"}", ctx);
    onlyKeys(v, {"parameter", "mode", "threshold"}, ctx);
    TransitionCondition cond;
    {
        ReadContext::Scope scope(ctx, "parameter");
        const json& name = required(v, "parameter", "a parameter name", ctx);
        // A name that is not a string is mapped to -1, so it shares the failure for an unknown
        // parameter.
        cond.parameter = name.is_string() ? c.findParameter(name.get<std::string>()) : -1;
        if (cond.parameter < 0) ctx.fail("the name of a declared parameter");
    }
    // The index is valid here, since the check above throws for a negative one.
    const AnimatorParameterType type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
    {
        ReadContext::Scope scope(ctx, "mode");
        cond.mode = conditionMode(required(v, "mode", "a condition mode", ctx), ctx);
        if (!modeFits(type, cond.mode)) {
            ctx.fail(type == AnimatorParameterType::Trigger ? "If for a trigger"
                     : type == AnimatorParameterType::Bool  ? "If or IfNot for a bool"
                     : type == AnimatorParameterType::Int
                         ? "Equals, NotEqual, Greater or Less for an int"
                         : "Greater or Less for a float");
        }
    }
    // The numeric modes must state their threshold. With If and IfNot the key is allowed but not
    // read, and the threshold stays 0.
    if (cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot) {
        ReadContext::Scope scope(ctx, "threshold");
        FieldCodec<float>::read(required(v, "threshold", "a number", ctx), cond.threshold, ctx);
    }
    return cond;
}

AnimatorTransition readTransition(const AnimatorController& c, const json& v, ReadContext& ctx) {
    expectObject(v, "a transition {\"from\", \"to\", \"conditions\", ...}", ctx);
    onlyKeys(v, {"from", "to", "conditions", "duration", "hasExitTime", "exitTime"}, ctx);
    AnimatorTransition t;
    // Leaving "from" out keeps kAnyState, which makes this a transition from any state. When the
    // key is present it must name a state, so null is refused.
    if (v.contains("from")) {
        ReadContext::Scope scope(ctx, "from");
        t.from = stateIndex(c, v["from"], ctx);
    }
    {
        ReadContext::Scope scope(ctx, "to");
        t.to = stateIndex(c, required(v, "to", "a state name", ctx), ctx);
    }
    readField(v, "duration", t.duration, ctx);
    readField(v, "hasExitTime", t.hasExitTime, ctx);
    readField(v, "exitTime", t.exitTime, ctx);
    const json& conditions = arrayAt(v, "conditions", ctx);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        ReadContext::Scope a(ctx, "conditions");
        ReadContext::Scope b(ctx, std::to_string(i));
        t.conditions.push_back(readCondition(c, conditions[i], ctx));
    }
    // Without either it would fire on every frame.
    if (t.conditions.empty() && !t.hasExitTime) ctx.fail("conditions or \"hasExitTime\": true");
    return t;
}

}  // namespace

// Builds the controller in dependency order: parameters and states first, then the default state
// and the transitions, which refer to them by name and are stored as indexes. The indexes hold
// only while the vectors keep their order. Any error throws before the return, so a caller never
// receives a half-read controller.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(const json& v,
                                                                 const std::string& file) {
    ReadContext ctx;
    ctx.file = file;
    expectObject(v, "an animator controller {\"parameters\", \"states\", \"transitions\"}", ctx);
    onlyKeys(v, {"parameters", "defaultState", "states", "transitions"}, ctx);
    auto c = std::make_shared<AnimatorController>();
    const json& parameters = arrayAt(v, "parameters", ctx);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        ReadContext::Scope a(ctx, "parameters");
        ReadContext::Scope b(ctx, std::to_string(i));
        AnimatorParameter p = readParameter(parameters[i], ctx);
        // Names must be unique because findParameter returns the first match, which would leave a
        // later duplicate out of reach. States are checked below for the same reason.
        if (c->findParameter(p.name) >= 0)
            ctx.fail("a parameter name not used before (" + p.name + ")");
        c->parameters.push_back(std::move(p));
    }
    {
        ReadContext::Scope scope(ctx, "states");
        const json& states = required(v, "states", "an array of states", ctx);
        // At least one state is required, so that the default index of 0 always refers to an
        // existing state when "defaultState" is left out.
        if (!states.is_array() || states.empty()) ctx.fail("an array of at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) {
            ReadContext::Scope b(ctx, std::to_string(i));
            AnimatorState s = readState(states[i], ctx);
            if (c->findState(s.name) >= 0)
                ctx.fail("a state name not used before (" + s.name + ")");
            c->states.push_back(std::move(s));
        }
    }
    if (v.contains("defaultState")) {
        ReadContext::Scope scope(ctx, "defaultState");
        c->defaultState = stateIndex(*c, v["defaultState"], ctx);
    }
    const json& transitions = arrayAt(v, "transitions", ctx);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        ReadContext::Scope a(ctx, "transitions");
        ReadContext::Scope b(ctx, std::to_string(i));
        // File order is kept and carries meaning, as the animator takes the first transition whose
        // conditions hold.
        c->transitions.push_back(readTransition(*c, transitions[i], ctx));
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::load(const std::string& assetsPath,
                                                             const std::string& path) {
    // The path is passed on as the file name too, so errors name the asset relative to the assets
    // folder.
    return fromJson(readJsonAsset(assetsPath, path), path);
}

}  // namespace platform
