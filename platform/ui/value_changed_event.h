#pragma once
// Calls made with a control's new value: listeners in code, and configured calls of an
// operation by name on a target node, with the value as its argument.
// JSON: [{"target": {"node": "Slider"}, "operation": "SelectWithToggle"}]

#include <functional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/node.h"

namespace platform {

class ValueChangedEvent {
public:
    // The configured calls in order, then the listeners. A configured target destroyed since
    // loading is skipped; an operation that no component of the target has is logged.
    void invoke(bool value) const;
    void addListener(std::function<void(bool)> listener);

private:
    friend struct FieldCodec<ValueChangedEvent>;

    struct Call {
        Ref<Node> target;
        std::string operation;
    };
    std::vector<Call> calls_;
    std::vector<std::function<void(bool)>> listeners_;
};

template <>
struct FieldCodec<ValueChangedEvent> {
    static void read(const nlohmann::json& v, ValueChangedEvent& out, ReadContext& ctx);
    static nlohmann::ordered_json write(const ValueChangedEvent& v, const WriteContext& ctx);
    static void copy(const ValueChangedEvent& from, ValueChangedEvent& to,
                     const ObjectRemap& remap);
};

}  // namespace platform
