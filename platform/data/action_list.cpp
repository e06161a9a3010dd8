/*
 * Runs configured calls on components by operation name, and reads, writes and copies the list as
 * JSON. Reading fills calls_ in file order: a "node" target goes to the resolver, whose callback
 * later stores the node and converts the argument, while the other target forms are kept as text
 * or a flag and looked up by each invoke. Loading and running both choose the component with
 * receiver and the operation with findOperation. The argument as written stays beside the
 * converted one, so that write can give it back.
 */
#include "platform/data/action_list.h"

#include "platform/core/find_objects.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace platform {
namespace {

struct BoundOperation {
    const OperationInfo* operation = nullptr;
    // The type that registered the operation: its address within the component is the one
    // the operation expects.
    const TypeInfo* owner = nullptr;
};

// Either both members are set or, when no owner answers to the name, both are null. Callers
// therefore test operation alone before they use owner.
BoundOperation findOperation(const TypeInfo& type, const std::string& name) {
    const TypeInfo* owner = type.operationOwner(name);
    return owner == nullptr ? BoundOperation{} : BoundOperation{owner->findOperation(name), owner};
}

// The component a call goes to: the first of its type, or the first that has the operation.
Component* receiver(const Node& node, const std::string& componentType,
                    const std::string& operation) {
    // An empty componentType leaves this null, and the loop below then chooses by operation.
    const TypeInfo* wanted =
        componentType.empty() ? nullptr : TypeRegistry::instance().find(componentType);
    for (Component* c : node.components()) {
        // A component waiting to be destroyed is passed over, so the call can reach a later one
        // that also matches. The null check must come before the uses of type() below.
        if (c->isDestroyPending() || c->type() == nullptr) continue;
        // A match by type says nothing about the operation, so callers still have to look that up
        // on the component they get.
        if (wanted != nullptr ? c->type()->isA(*wanted)
                              : findOperation(*c->type(), operation).operation != nullptr) {
            return c;
        }
    }
    return nullptr;
}

// Converts the call's written argument for the operation it goes to.
void bindArgument(std::any& argument, const nlohmann::json& written, const std::string& operation,
                  const BoundOperation& bound, ReadContext& ctx) {
    // Covers both a missing "argument" and an explicit null: the std::any stays empty, and the
    // check for operations without an argument is not made.
    if (written.is_null()) return;
    if (!bound.operation->takesArgument) ctx.fail("no argument (" + operation + " takes none)");
    argument = bound.operation->parseArgument(written, ctx);
}

constexpr const char* kTargetForms =
    "a target {\"node\": path}, {\"entered\": true}, {\"tag\": name} or {\"scenePath\": path}, "
    "with an optional \"component\"";

}  // namespace

const Node* ActionList::targetOf(const Call& call, const Node* entered) {
    switch (call.from) {
        case Target::File:
            return call.target.get();
        case Target::Entered:
            return entered;
        case Target::Tag:
            return findNodeWithTag(call.where);
        case Target::ScenePath:
            // The first scene in this order that has a node at the path wins, even if a later one
            // has the same path.
            for (Scene* scene : Scenes::loadedWithPersistent()) {
                if (Node* found = scene->findPath(call.where)) return found;
            }
            return nullptr;
    }
    return nullptr;
}

void ActionList::addListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

// Works through the calls one by one; a call that cannot be made is skipped or logged and the next
// one still runs. Listeners come after the last call and outside the try, so an exception from one
// ends invoke.
void ActionList::invoke(const Node* entered) const {
    // Copies: a call may destroy the component that holds this list.
    const std::vector<Call> calls = calls_;
    // The copy also fixes who is called this time: a listener added by a call or by another
    // listener first runs at the next invoke.
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const Call& call : calls) {
        // Looked up just before its own call, not for all calls up front, so the effects of
        // earlier calls in the list on tags, paths and nodes count.
        const Node* node = targetOf(call, entered);
        if (node == nullptr || node->isDestroyPending()) {
            if (call.from == Target::File) continue;
            Log::error("Action list: no target for " + call.operation + " (" +
                       (call.from == Target::Entered ? std::string("no node entered")
                        : call.from == Target::Tag   ? "no active node tagged " + call.where
                                                     : "nothing at " + call.where) +
                       ")");
            continue;
        }
        Component* component = receiver(*node, call.componentType, call.operation);
        // A File target had its component when the reference was resolved, so its absence now is
        // passed over quietly, like a destroyed node. For a target looked up just now it is
        // logged.
        if (component == nullptr && !call.componentType.empty()) {
            if (call.from != Target::File) {
                Log::error("Action list: " + node->name() + " has no " + call.componentType);
            }
            continue;
        }
        // The component's own type is asked, not the configured one. A null component gets here
        // only when no type was configured, and the empty result leads to the error below.
        const BoundOperation bound = component != nullptr
                                         ? findOperation(*component->type(), call.operation)
                                         : BoundOperation{};
        if (bound.operation == nullptr) {
            Log::error("Action list: no component of " + node->name() + " has the operation " +
                       call.operation);
            continue;
        }
        try {
            std::any argument = call.argument;
            // Empty when nothing was written, in which case bindArgument returns at once, or when
            // conversion had to wait for the receiver. The result stays in this local, so the next
            // run converts again. The context has no resolver, so references are not allowed in
            // it.
            if (!argument.has_value()) {
                ReadContext ctx{"action list", {}, nullptr};
                bindArgument(argument, call.writtenArgument, call.operation, bound, ctx);
            }
            bound.operation->invoke(bound.owner->fromComponent(component), argument);
        } catch (const std::exception& e) {
            Log::error("Action list: " + call.operation + " on " + node->name() +
                       " failed: " + e.what());
        }
    }
    for (const auto& listener : listeners) listener();
}

// Replaces the calls and leaves the listeners alone. Node targets are not complete on return: they
// are filled in when the resolver runs their callbacks.
void FieldCodec<ActionList>::read(const nlohmann::json& v, ActionList& out, ReadContext& ctx) {
    if (!v.is_array()) ctx.fail("an array of calls {\"target\", \"operation\", \"argument\"}");
    if (ctx.resolver == nullptr) ctx.fail("no action list (references are not allowed here)");
    // Clearing first makes resize build new elements, so no field of an earlier call survives a
    // second read.
    out.calls_.clear();
    out.calls_.resize(v.size());  // sized once: pending targets point at the elements
    for (std::size_t i = 0; i < v.size(); ++i) {
        ReadContext::Scope item(ctx, std::to_string(i));
        const nlohmann::json& entry = v[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("operation")) {
            ctx.fail("a call {\"target\": reference, \"operation\": name, \"argument\": value}");
        }
        // An unknown key is an error and not ignored, so a misspelt "argumant" is reported at its
        // own path instead of the call running without its argument.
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
        ReadContext::Scope targetScope(ctx, "target");
        if (!target.is_object()) ctx.fail(kTargetForms);
        if (target.contains("component") && target["component"].is_string()) {
            call.componentType = target["component"].get<std::string>();
        }
        if (entry.contains("argument")) call.writtenArgument = entry["argument"];
        // The argument is converted once the receiving component is known.
        ReadContext argumentContext{ctx.file, ctx.path, nullptr};
        // The path ends in "target" here because of targetScope. Swapping the last part turns 2,
        // target into 2, argument, so a conversion error points at the right key.
        argumentContext.path.back() = "argument";

        // The forms are tried in the order node, entered, tag, scenePath, and the first that fits
        // is used if a target holds several.
        if (target.contains("node")) {
            std::string expected = call.componentType.empty()
                                       ? "a node with a component that has the operation "
                                       : "a component with the operation ";
            ctx.resolver->resolveLater(
                target, ctx.jsonPath(),
                [&call, argumentContext](Object* found) {
                    auto* node = dynamic_cast<Node*>(found);
                    Component* component = node != nullptr
                                               ? receiver(*node, call.componentType, call.operation)
                                               : nullptr;
                    if (component == nullptr) return false;
                    const BoundOperation bound = findOperation(*component->type(), call.operation);
                    if (bound.operation == nullptr) return false;
                    call.target.reset(node);
                    // The captured context is const inside the lambda, and bindArgument needs one
                    // it can change.
                    ReadContext parseContext = argumentContext;
                    bindArgument(call.argument, call.writtenArgument, call.operation, bound,
                                 parseContext);
                    return true;
                },
                expected + call.operation);
            continue;
        }

        // Found when the list runs. With a component type, the operation and the argument are
        // checked now; without one, when the receiver is known.
        if (target.contains("entered") && target["entered"] == true) {
            call.from = ActionList::Target::Entered;
        } else if (target.contains("tag") && target["tag"].is_string()) {
            call.from = ActionList::Target::Tag;
            call.where = target["tag"].get<std::string>();
        } else if (target.contains("scenePath") && target["scenePath"].is_string()) {
            call.from = ActionList::Target::ScenePath;
            call.where = target["scenePath"].get<std::string>();
        } else {
            ctx.fail(kTargetForms);
        }
        if (call.componentType.empty()) continue;
        const TypeInfo* type = TypeRegistry::instance().find(call.componentType);
        if (type == nullptr || !type->isComponent) {
            ReadContext::Scope scope(ctx, "component");
            ctx.fail("a registered component type");
        }
        const BoundOperation bound = findOperation(*type, call.operation);
        if (bound.operation == nullptr)
            ctx.fail("a component with the operation " + call.operation);
        // Converted once here; invoke then finds a value in call.argument and uses it at each run
        // without parsing.
        bindArgument(call.argument, call.writtenArgument, call.operation, bound, argumentContext);
    }
}

nlohmann::ordered_json FieldCodec<ActionList>::write(const ActionList& v, const WriteContext& ctx) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const ActionList::Call& call : v.calls_) {
        nlohmann::ordered_json target;
        switch (call.from) {
            case ActionList::Target::File:
                // Without a describe function the target stays null in the output.
                if (ctx.describe) target = ctx.describe(call.target.get());
                break;
            case ActionList::Target::Entered:
                // A braced list of pairs that start with a string becomes a JSON object, here
                // {"entered": true}.
                target = {{"entered", true}};
                break;
            case ActionList::Target::Tag:
                target = {{"tag", call.where}};
                break;
            case ActionList::Target::ScenePath:
                target = {{"scenePath", call.where}};
                break;
        }
        // The object check comes first because operator[] with a key would turn a null target into
        // an object that holds only the component.
        if (target.is_object() && !call.componentType.empty()) {
            target["component"] = call.componentType;
        }
        nlohmann::ordered_json entry = {{"target", target}, {"operation", call.operation}};
        if (!call.writtenArgument.is_null()) entry["argument"] = call.writtenArgument;
        out.push_back(std::move(entry));
    }
    return out;
}

void FieldCodec<ActionList>::copy(const ActionList& from, ActionList& to,
                                  const ObjectRemap& remap) {
    to.calls_ = from.calls_;
    for (ActionList::Call& call : to.calls_) {
        // Only node targets need remapping; tags and scene paths are text that is looked up again
        // at each run. The cast is needed because the remap works on Object pointers.
        call.target.reset(dynamic_cast<Node*>(detail::remapObject(remap, call.target.get())));
    }
}

}  // namespace platform
