/*
 * Builds a type's description from what the compiler knows of it: which frame hooks it overrides,
 * which interface slots it fills, how to create it and how to reach it from a Component. add<T>()
 * fills a description aside and files it once reflect has succeeded, while component() and
 * record() file it first and return a builder that completes it in place. convertArgument serves
 * the operations a builder registers, fitting a loosely typed argument to the method's parameter.
 */
#pragma once
// Template definitions of the type registry; included at the end of type_registry.h.

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/core/component.h"

namespace platform {

class Node;

namespace detail {

// A hook counts as overridden when taking its address no longer names Component's own.
template <class T>
unsigned phaseMaskOf() {
    unsigned mask = 0;
    // An inherited override counts too: if B overrides update and C derives from B, &C::update has
    // the type void (B::*)(), so C gets the bit as well.
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>)
        mask |= phase::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) {
        mask |= phase::kFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) {
        mask |= phase::kLateUpdate;
    }
    return mask;
}

// Throws when a type's reflect left it without a name.
void requireName(const std::string& name, const std::type_info& type);

template <class T, int Slot>
TypeInfo::InterfaceCast interfaceCast() {
    if constexpr (std::is_base_of_v<ComponentInterface<Slot>, T>) {
        // Goes down to T first, since Component and the interface need not be related. The second
        // cast may shift the address, so the void* must be cast back to this same
        // ComponentInterface<Slot> and nothing else.
        return [](Component* c) -> void* {
            return static_cast<ComponentInterface<Slot>*>(static_cast<T*>(c));
        };
    } else {
        return nullptr;
    }
}

template <class T, int... Slots>
void fillInterfaces(TypeInfo& info, std::integer_sequence<int, Slots...> /*slots*/) {
    ((info.interfaces[Slots] = interfaceCast<T, Slots>()), ...);
}

Component* addComponentOfType(Node& node, Component* component, const TypeInfo& type);

template <class T>
void fillComponentType(TypeInfo& info) {
    info.isComponent = true;
    info.phaseMask = phaseMaskOf<T>();
    // Field accessors and operations cast their void* straight to T*, so this must give the
    // address of the T part, which can differ from that of Component.
    info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    fillInterfaces<T>(info, std::make_integer_sequence<int, kComponentInterfaceSlots>());
    if constexpr (std::is_abstract_v<T>) {
        info.addTo = nullptr;
    } else {
        // The factory keeps this address, so info must already be in its final place and outlive
        // addTo.
        const TypeInfo* self = &info;
        info.addTo = [self](Node& node) { return addComponentOfType(node, new T(), *self); };
    }
}

// Components used without registration still get a type of their own, with no fields.
template <class T>
const TypeInfo& unregisteredType() {
    // Filled in place: its factory keeps the address of this very object.
    static TypeInfo info;
    // A static initialiser runs once, so later calls return the description already filled.
    static const bool filled = [] {
        info.name = readableTypeName(typeid(T));
        info.type = typeid(T);
        fillComponentType<T>(info);
        return true;
    }();
    (void)filled;
    return info;
}

template <class A>
A convertArgument(const std::any& argument, const std::string& operation) {
    if (const A* exact = std::any_cast<A>(&argument)) return *exact;
    // For an int parameter, an argument holding the double 2.7 fails the exact, int and float
    // tests and comes through the double one as 2. A held type outside these four, such as long,
    // is not converted and ends at the throw.
    if constexpr (std::is_arithmetic_v<A> || std::is_enum_v<A>) {
        if (const int* i = std::any_cast<int>(&argument)) return static_cast<A>(*i);
        if (const float* f = std::any_cast<float>(&argument)) return static_cast<A>(*f);
        if (const double* d = std::any_cast<double>(&argument)) return static_cast<A>(*d);
        if (const bool* b = std::any_cast<bool>(&argument)) return static_cast<A>(*b);
    }
    if constexpr (std::is_same_v<A, std::string>) {
        if (const char* const* s = std::any_cast<const char*>(&argument)) return std::string(*s);
    }
    if constexpr (std::is_default_constructible_v<A>) {
        // An operation invoked with an empty argument gets a value-initialised one, such as 0 for
        // a float.
        if (!argument.has_value()) return A{};
    }
    throw std::invalid_argument("argument of " + operation + " has the wrong type");
}

}  // namespace detail

template <int Slot>
ComponentInterface<Slot>* componentInterface(Component& component) {
    const TypeInfo::InterfaceCast cast = component.type()->interfaces[Slot];
    return cast == nullptr ? nullptr : static_cast<ComponentInterface<Slot>*>(cast(&component));
}

template <class T>
void TypeRegistry::add() {
    if constexpr (std::is_enum_v<T>) {
        if (findEnum(typeid(T)) != nullptr) return;
        auto info = std::make_unique<EnumInfo>();
        TypeBuilder<T> builder(*info);
        reflect(builder);
        detail::requireName(info->name, typeid(T));
        enums_[typeid(T)] = std::move(info);
    } else {
        if (find<T>() != nullptr) return;
        auto info = std::make_unique<TypeInfo>();
        info->type = typeid(T);
        if constexpr (std::is_base_of_v<Component, T>) {
            detail::fillComponentType<T>(*info);
        } else {
            static_assert(std::is_default_constructible_v<T>, "records are default constructible");
        }
        TypeBuilder<T> builder(*this, *info);
        T::reflect(builder);
        detail::requireName(info->name, typeid(T));
        // Only the owning pointer moves, so the address that addTo captured stays valid. If
        // reflect or the name check throws, this line is not reached and T stays unregistered.
        adopt(std::move(info));
    }
}

template <class T, class Base>
TypeBuilder<T> TypeRegistry::component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
    TypeInfo& info = add(std::move(name), typeid(T));
    detail::fillComponentType<T>(info);
    TypeBuilder<T> builder(*this, info);
    // Base must be registered before T, as base<Base>() throws when it cannot find it.
    if constexpr (!std::is_same_v<Base, Component>) builder.template base<Base>();
    return builder;
}

template <class R>
TypeBuilder<R> TypeRegistry::record(std::string name) {
    static_assert(std::is_default_constructible_v<R>, "records are default constructible");
    TypeInfo& info = add(std::move(name), typeid(R));
    return TypeBuilder<R>(*this, info);
}

template <class E>
void TypeRegistry::enumeration(std::string name,
                               std::vector<std::pair<std::string, long long>> values) {
    static_assert(std::is_enum_v<E>);
    // Replaces and frees an earlier description of E, whereas add<E>() keeps the first.
    enums_[typeid(E)] = std::make_unique<EnumInfo>(EnumInfo{std::move(name), std::move(values)});
}

}  // namespace platform
