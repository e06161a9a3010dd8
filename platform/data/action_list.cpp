#include "platform/data/action_list.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace platform {
namespace {

struct BoundOperation {
    const OperationInfo* operation = nullptr;
    // The type that registered the operation: its address within the component is the one
    // the operation expects.
    const TypeInfo* owner = nullptr;
};

BoundOperation findOperation(const TypeInfo& type, const std::string& name) {
    const TypeInfo* owner = type.operationOwner(name);
    return owner == nullptr ? BoundOperation{} : BoundOperation{owner->findOperation(name), owner};
}

// The component a call goes to: the first of its type, or the first that has the operation.
Component* receiver(const Node& node, const std::string& componentType,
                    const std::string& operation) {
    const TypeInfo* wanted =
        componentType.empty() ? nullptr : TypeRegistry::instance().find(componentType);
    for (Component* c : node.components()) {
        if (c->isDestroyPending() || c->type() == nullptr) continue;
        if (wanted != nullptr ? c->type()->isA(*wanted)
                              : findOperation(*c->type(), operation).operation != nullptr) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

void ActionList::addListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void ActionList::invoke() const {
    // Copies: a call may destroy the component that holds this list.
    const std::vector<Call> calls = calls_;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const Call& call : calls) {
        const Node* node = call.target.get();
        if (node == nullptr || node->isDestroyPending()) continue;
        Component* component = receiver(*node, call.componentType, call.operation);
        if (component == nullptr && !call.componentType.empty()) continue;
        const BoundOperation bound = component != nullptr
                                         ? findOperation(*component->type(), call.operation)
                                         : BoundOperation{};
        if (bound.operation == nullptr) {
            Log::error("Action list: no component of " + node->name() + " has the operation " +
                       call.operation);
            continue;
        }
        try {
            bound.operation->invoke(bound.owner->fromComponent(component), call.argument);
        } catch (const std::exception& e) {
            Log::error("Action list: " + call.operation + " on " + node->name() +
                       " failed: " + e.what());
        }
    }
    for (const auto& listener : listeners) listener();
}

void FieldCodec<ActionList>::read(const nlohmann::json& v, ActionList& out, ReadContext& ctx) {
    if (!v.is_array()) ctx.fail("an array of calls {\"target\", \"operation\", \"argument\"}");
    if (ctx.resolver == nullptr) ctx.fail("no action list (references are not allowed here)");
    out.calls_.clear();
    out.calls_.resize(v.size());  // sized once: pending targets point at the elements
    for (std::size_t i = 0; i < v.size(); ++i) {
        ReadContext::Scope item(ctx, std::to_string(i));
        const nlohmann::json& entry = v[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("operation")) {
            ctx.fail("a call {\"target\": reference, \"operation\": name, \"argument\": value}");
        }
        for (const auto& field : entry.items()) {
            if (field.key() == "target" || field.key() == "operation" ||
                field.key() == "argument") {
                continue;
            }
            ReadContext::Scope scope(ctx, field.key());
            ctx.fail("a key of a call (target, operation, argument)");
        }
        ActionList::Call& call = out.calls_[i];
        {
            ReadContext::Scope scope(ctx, "operation");
            FieldCodec<std::string>::read(entry["operation"], call.operation, ctx);
        }
        const nlohmann::json& target = entry["target"];
        if (!target.is_object() || !target.contains("node")) {
            ReadContext::Scope scope(ctx, "target");
            ctx.fail("a target {\"node\": path} with an optional \"component\"");
        }
        if (target.contains("component") && target["component"].is_string()) {
            call.componentType = target["component"].get<std::string>();
        }
        if (entry.contains("argument")) call.writtenArgument = entry["argument"];

        // The argument is converted once the receiving component is known.
        ReadContext argumentContext{ctx.file, ctx.path, nullptr};
        argumentContext.path.emplace_back("argument");
        std::string expected = call.componentType.empty()
                                   ? "a node with a component that has the operation "
                                   : "a component with the operation ";
        ReadContext::Scope scope(ctx, "target");
        ctx.resolver->resolveLater(
            target, ctx.jsonPath(),
            [&call, argumentContext](Object* found) {
                auto* node = dynamic_cast<Node*>(found);
                Component* component =
                    node != nullptr ? receiver(*node, call.componentType, call.operation) : nullptr;
                if (component == nullptr) return false;
                const BoundOperation bound = findOperation(*component->type(), call.operation);
                if (bound.operation == nullptr) return false;
                call.target.reset(node);
                if (call.writtenArgument.is_null()) return true;
                if (!bound.operation->takesArgument) {
                    argumentContext.fail("no argument (" + call.operation + " takes none)");
                }
                ReadContext parseContext = argumentContext;
                call.argument = bound.operation->parseArgument(call.writtenArgument, parseContext);
                return true;
            },
            expected + call.operation);
    }
}

nlohmann::json FieldCodec<ActionList>::write(const ActionList& v, const WriteContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (const ActionList::Call& call : v.calls_) {
        nlohmann::json target = ctx.describe ? ctx.describe(call.target.get()) : nlohmann::json();
        if (target.is_object() && !call.componentType.empty()) {
            target["component"] = call.componentType;
        }
        nlohmann::json entry = {{"target", target}, {"operation", call.operation}};
        if (!call.writtenArgument.is_null()) entry["argument"] = call.writtenArgument;
        out.push_back(std::move(entry));
    }
    return out;
}

void FieldCodec<ActionList>::copy(const ActionList& from, ActionList& to,
                                  const ObjectRemap& remap) {
    to.calls_ = from.calls_;
    for (ActionList::Call& call : to.calls_) {
        call.target.reset(dynamic_cast<Node*>(detail::remapObject(remap, call.target.get())));
    }
}

}  // namespace platform
