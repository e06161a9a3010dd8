/*
 * Finds a component type's defaults by writing the fields of one newly made component to JSON, and
 * answers later lookups from that cache.
 */
#include "platform/data/field_defaults.h"

#include "platform/core/type_registry.h"
#include "platform/data/tree_reader.h"

namespace platform {

const nlohmann::ordered_json& FieldDefaults::of(const TypeInfo& type, const std::string& name) {
    // The entry is added before it is filled, so a type without addTo keeps an empty map and gives
    // null for any name.
    const auto [entry, added] = byType_.try_emplace(&type);
    auto& values = entry->second;
    if (added && type.addTo) {
        // Made on a detached node, so none of its steps run.
        DetachedNode scratch(Node::createDetached("defaults"));
        Component* fresh = type.addTo(*scratch);
        const WriteContext ctx;
        type.forEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            values[field.name] = field.fileDefault ? *field.fileDefault
                                                   : field.write(owner.fromComponent(fresh), ctx);
        });
    }
    // Static because a reference to it is returned.
    static const nlohmann::ordered_json kNone;
    const auto found = values.find(name);
    return found == values.end() ? kNone : found->second;
}

}  // namespace platform
