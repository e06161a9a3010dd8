/*
 * Stores the descriptions of types and answers lookups by name, by C++ type and along the base
 * chain. byName_ owns the TypeInfo objects and byType_ points at them, so both are filled
 * together; enumerations sit in a map of their own. Lookups start at the type itself and go up,
 * while forEachField and fieldsApplied put the bases first.
 */
#include "platform/core/type_registry.h"

#include "platform/core/guarded_call.h"
#include "platform/core/node.h"

namespace platform {

// The walk goes from derived to base, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view operationName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const OperationInfo& op : t->operations) {
            if (op.name == operationName) return &op;
        }
    }
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        // Descriptions are compared by address, so a copy of a TypeInfo would not match.
        if (t == &other) return true;
    }
    return false;
}

// An operation casts its object pointer to the type that registered it, so that type's
// fromComponent must supply the address. The walk has to keep the order of findOperation, or the
// two could disagree about a name found twice.
const TypeInfo* TypeInfo::operationOwner(std::string_view operationName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const OperationInfo& op : t->operations) {
            if (op.name == operationName) return t;
        }
    }
    return nullptr;
}

const TypeInfo* TypeInfo::fieldOwner(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return t;
        }
    }
    return nullptr;
}

void TypeInfo::forEachField(
    const std::function<void(const TypeInfo&, const FieldInfo&)>& visit) const {
    if (base != nullptr) base->forEachField(visit);
    for (const FieldInfo& f : fields) visit(*this, f);
}

namespace detail {

void requireName(const std::string& name, const std::type_info& type) {
    if (name.empty())
        throw std::logic_error("the reflect of " + readableTypeName(type) + " gives it no name");
}

}  // namespace detail

void fieldsApplied(Component& component) {
    const TypeInfo* type = component.type();
    if (type == nullptr) return;
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = type; t != nullptr; t = t->base) chain.push_back(t);
    // The chain was gathered from derived to base; reading it backwards lets a derived hook rely
    // on what its base hook has set up.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->applied) callGuarded(component, "applied", [&] { (*it)->applied(component); });
    }
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
    auto found = byName_.find(name);
    if (found != byName_.end()) {
        if (found->second->type != type)
            throw std::logic_error("type name registered twice: " + name);
        // Registering again replaces the description in place; pointers to it stay valid.
        TypeInfo& info = *found->second;
        // Emptied because the builder appends, which would otherwise list each field twice.
        info.fields.clear();
        info.operations.clear();
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& ref = *info;
    // Taken before the move below empties info. The object stays at its heap address when the maps
    // grow.
    byType_[type] = info.get();
    byName_.emplace(std::move(name), std::move(info));
    return ref;
}

void TypeRegistry::adopt(std::unique_ptr<TypeInfo> info) {
    // Checked before either map changes, so a name clash leaves the registry as it was.
    if (byName_.contains(info->name))
        throw std::logic_error("type name registered twice: " + info->name);
    byType_[info->type] = info.get();
    std::string name = info->name;
    byName_.emplace(std::move(name), std::move(info));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::findEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : it->second.get();
}

}  // namespace platform
