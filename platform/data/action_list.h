#pragma once
// Configured calls: each names a target node (optionally the component type), an operation
// registered for action lists and a fixed argument, converted when the file is loaded.
// JSON: [{"target": {"node": "Panel", "component": "X.Y"}, "operation": "Open", "argument": 3}]
// A target may also be found when the list runs: {"entered": true} (the node handed to
// invoke, the other side of a contact), {"tag": "Player"} or {"scenePath": "Racers/Boy"}.

#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/node.h"

namespace platform {

class ActionList {
public:
    // The configured calls in order, then the listeners. A target destroyed since loading is
    // skipped; an operation that no component of the target has, and a target found when the
    // list runs that is not there, are logged as errors. `entered` answers {"entered": true}.
    void invoke(const Node* entered = nullptr) const;
    // Code listeners belong to this list; copies of the component do not take them along.
    void addListener(std::function<void()> listener);

private:
    friend struct FieldCodec<ActionList>;

    // Where a call's target comes from.
    enum class Target { File, Entered, Tag, ScenePath };

    struct Call {
        Target from = Target::File;
        Ref<Node> target;           // File
        std::string where;          // Tag: the tag; ScenePath: the path
        std::string componentType;  // empty: the first component that has the operation
        std::string operation;
        nlohmann::json writtenArgument;  // as in the file, for dumps; null when none
        std::any argument;  // empty until converted: at load, or for a target found when the
                            // list runs without a component type, at each run
    };

    [[nodiscard]] static const Node* targetOf(const Call& call, const Node* entered);

    std::vector<Call> calls_;
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldCodec<ActionList> {
    static void read(const nlohmann::json& v, ActionList& out, ReadContext& ctx);
    static nlohmann::ordered_json write(const ActionList& v, const WriteContext& ctx);
    static void copy(const ActionList& from, ActionList& to, const ObjectRemap& remap);
};

}  // namespace platform
