/*
 * Delivers a boolean value to configured node operations and then to code listeners, and converts
 * the configured part to and from JSON. Reading, writing and copying deal with the calls alone;
 * listeners stay with the event object they were added to.
 */
#include "platform/ui/value_changed_event.h"

namespace platform {

void ValueChangedEvent::invoke(bool value) const {
    const std::vector<Call> calls = calls_;  // a call may change the list
    for (const Call& call : calls) {
        // The argument is a std::any holding a bool, so the receiver has to unpack exactly that
        // type.
        if (Node* target = call.target.get()) target->sendMessage(call.operation, std::any(value));
    }
    // Copied only now, so a listener added by a configured call above still runs in this round,
    // while one added by a listener waits for the next invoke.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener(value);
}

void ValueChangedEvent::addListener(std::function<void(bool)> listener) {
    listeners_.push_back(std::move(listener));
}

void FieldCodec<ValueChangedEvent>::read(const nlohmann::json& v, ValueChangedEvent& out,
                                         ReadContext& ctx) {
    if (!v.is_array())
        ctx.fail("an array of calls {\"target\": {\"node\": path}, \"operation\": name}");
    out.calls_.clear();
    out.calls_.resize(v.size());  // sized once: deferred references point at the elements
    for (std::size_t i = 0; i < v.size(); ++i) {
        ReadContext::Scope element(ctx, std::to_string(i));
        const nlohmann::json& call = v[i];
        if (!call.is_object())
            ctx.fail("a call {\"target\": {\"node\": path}, \"operation\": name}");
        for (const auto& [key, value] : call.items()) {
            ReadContext::Scope field(ctx, key);
            if (key == "target") {
                FieldCodec<Ref<Node>>::read(value, out.calls_[i].target, ctx);
            } else if (key == "operation") {
                FieldCodec<std::string>::read(value, out.calls_[i].operation, ctx);
            } else {
                ctx.fail("\"target\" or \"operation\" (no key " + key + ")");
            }
        }
        // Catches a missing key and an empty string alike, since both leave the resized element's
        // string empty.
        if (out.calls_[i].operation.empty()) {
            ReadContext::Scope field(ctx, "operation");
            ctx.fail("the name of an operation");
        }
    }
}

nlohmann::ordered_json FieldCodec<ValueChangedEvent>::write(const ValueChangedEvent& v,
                                                            const WriteContext& ctx) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // Written in list order, which is also the order `invoke` uses.
    for (const auto& call : v.calls_) {
        out.push_back({{"target", FieldCodec<Ref<Node>>::write(call.target, ctx)},
                       {"operation", call.operation}});
    }
    return out;
}

void FieldCodec<ValueChangedEvent>::copy(const ValueChangedEvent& from, ValueChangedEvent& to,
                                         const ObjectRemap& remap) {
    to.calls_.clear();
    for (const auto& call : from.calls_) {
        ValueChangedEvent::Call copied;
        // Passing `remap` lets the copy's target differ from the original's, which a plain
        // assignment would not.
        FieldCodec<Ref<Node>>::copy(call.target, copied.target, remap);
        copied.operation = call.operation;
        to.calls_.push_back(std::move(copied));
    }
}

}  // namespace platform
