#pragma once
// The type registry: component and record types by their full name, their fields under the
// names the scene files use, and the operations that by-name messages and action lists call.
// One registry serves scene loading, prefab instantiation, messages, action lists and dumps.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component_interface.h"
#include "platform/core/field_codec.h"
#include "platform/core/frame_phase.h"
#include "platform/core/reflect.h"

namespace platform {

class Component;
class Node;

struct FieldInfo {
    std::string name;
    // Registered where the type's constructor does not give the value a file means by leaving
    // the field out: reading applies it, and dumps leave out the field when it holds it.
    std::optional<nlohmann::ordered_json> fileDefault;
    std::function<void(void* object, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<nlohmann::ordered_json(const void* object, const WriteContext& ctx)> write;
    std::function<void(const void* from, void* to, const ObjectRemap& remap)> copy;
};

struct OperationInfo {
    std::string name;
    bool takesArgument = false;
    // Throws std::invalid_argument when the argument does not fit the operation.
    std::function<void(void* object, const std::any& argument)> invoke;
    // Builds the fixed argument of an action list from its file value.
    std::function<std::any(const nlohmann::json& value, ReadContext& ctx)> parseArgument;
};

class TypeInfo {
public:
    std::string name;
    std::type_index type{typeid(void)};
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    unsigned phaseMask = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Components only: adds a new component of this type to a node.
    std::function<Component*(Node& node)> addTo;
    // Components only: the address of the registered type within a component of it.
    std::function<void*(Component* component)> fromComponent;
    // Components only, optional: runs once after a load, a copy or an override has set the
    // registered fields, so that a component can take in what they describe then instead of
    // checking them each frame. It may not add or destroy objects.
    std::function<void(Component& component)> applied;
    // Components only: for each interface slot the type fills, the way from a component of
    // the type to that base; none for the slots it does not (see component_interface.h).
    using InterfaceCast = void* (*)(Component* component);
    std::array<InterfaceCast, kComponentInterfaceSlots> interfaces{};

    [[nodiscard]] const FieldInfo* findField(std::string_view fieldName) const;
    [[nodiscard]] const OperationInfo* findOperation(std::string_view operationName) const;
    [[nodiscard]] bool isA(const TypeInfo& other) const;
    // The type along the base chain that registered the operation, or none.
    [[nodiscard]] const TypeInfo* operationOwner(std::string_view operationName) const;
    // The type along the base chain that registered the field, or none.
    [[nodiscard]] const TypeInfo* fieldOwner(std::string_view fieldName) const;
    // Fields of the base types first, in registration order, with the type that registered each.
    void forEachField(
        const std::function<void(const TypeInfo& owner, const FieldInfo&)>& visit) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Adds the type as its reflect() describes it (see platform/core/reflect.h). Adding a
    // type that is already registered changes nothing, so a list may run more than once.
    template <class T>
    void add();

    // Registers a component type described where it is registered, as a test's types are;
    // Base is its registered base (Component for none).
    template <class T, class Base = Component>
    TypeBuilder<T> component(std::string name);

    // Registers a plain value record usable as a field type, described where it is registered.
    template <class R>
    TypeBuilder<R> record(std::string name);

    template <class E>
    void enumeration(std::string name, std::vector<std::pair<std::string, long long>> values);

    [[nodiscard]] const TypeInfo* find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* find(std::type_index type) const;
    template <class T>
    [[nodiscard]] const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    [[nodiscard]] const EnumInfo* findEnum(std::type_index type) const;

private:
    TypeInfo& add(std::string name, std::type_index type);
    // Files the description under its name; throws when another type has that name.
    void adopt(std::unique_ptr<TypeInfo> info);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
};

// Runs the applied hooks of the component's type and its bases, bases first.
void fieldsApplied(Component& component);

// The component's base in the interface slot, or none when its type does not fill it.
template <int Slot>
[[nodiscard]] ComponentInterface<Slot>* componentInterface(Component& component);

namespace detail {

template <class T>
unsigned phaseMaskOf();

template <class A>
A convertArgument(const std::any& argument, const std::string& operation);

template <class T, class M>
FieldInfo makeField(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* object, const nlohmann::json& value, ReadContext& ctx) {
        FieldCodec<M>::read(value, static_cast<T*>(object)->*member, ctx);
    };
    f.write = [member](const void* object, const WriteContext& ctx) {
        return FieldCodec<M>::write(static_cast<const T*>(object)->*member, ctx);
    };
    f.copy = [member](const void* from, void* to, const ObjectRemap& remap) {
        FieldCodec<M>::copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member,
                            remap);
    };
    return f;
}

}  // namespace detail

// What a component or record type's reflect() fills in.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // The name scene files use for the type.
    TypeBuilder& name(std::string typeName) {
        info_.name = std::move(typeName);
        return *this;
    }

    // The registered base of a component type; it must be registered first.
    template <class Base>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<Component, Base> && std::is_base_of_v<Base, T>,
                      "the base must be a component base of the component");
        info_.base = registry_.find<Base>();
        if (info_.base == nullptr)
            throw std::logic_error("register " + detail::readableTypeName(typeid(Base)) +
                                   " before " + detail::readableTypeName(typeid(T)));
        return *this;
    }

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back(detail::makeField<T, M>(std::move(name), member));
        return *this;
    }
    template <class M>
    TypeBuilder& field(std::string name, M T::*member, const M& fileDefault) {
        FieldInfo f = detail::makeField<T, M>(std::move(name), member);
        f.fileDefault = FieldCodec<M>::write(fileDefault, WriteContext{});
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& operation(std::string name, void (T::*method)()) {
        OperationInfo op;
        op.name = name;
        op.invoke = [method](void* object, const std::any&) {
            (static_cast<T*>(object)->*method)();
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    template <class A>
    TypeBuilder& operation(std::string name, void (T::*method)(A)) {
        using Arg = std::decay_t<A>;
        OperationInfo op;
        op.name = name;
        op.takesArgument = true;
        op.invoke = [method, name](void* object, const std::any& argument) {
            (static_cast<T*>(object)->*method)(detail::convertArgument<Arg>(argument, name));
        };
        op.parseArgument = [](const nlohmann::json& value, ReadContext& ctx) {
            Arg arg{};
            FieldCodec<Arg>::read(value, arg, ctx);
            return std::any(std::move(arg));
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // The hook that runs after the registered fields are set (see TypeInfo::applied).
    TypeBuilder& applied(void (T::*method)()) {
        info_.applied = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

    [[nodiscard]] const TypeInfo& info() const { return info_; }

private:
    TypeRegistry& registry_;
    TypeInfo& info_;
};

// What an enumeration's reflect() fills in.
template <class E>
requires std::is_enum_v<E>
class TypeBuilder<E> {
public:
    explicit TypeBuilder(EnumInfo& info) : info_(info) {}

    TypeBuilder& name(std::string typeName) {
        info_.name = std::move(typeName);
        return *this;
    }
    // The names files use for the values.
    TypeBuilder& values(std::vector<std::pair<std::string, long long>> namedValues) {
        info_.values = std::move(namedValues);
        return *this;
    }

private:
    EnumInfo& info_;
};

}  // namespace platform

#include "platform/core/type_registry_impl.h"
