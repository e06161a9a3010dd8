#pragma once
// A base through which a folder above the core reaches the components that take part in
// something of its own, such as hearing the physics worlds' contacts. Such a base derives
// from ComponentInterface<its slot>; every component type records, when it is described, how
// to reach each slot it fills, so that a dispatch passes over the other components without a
// dynamic_cast (see componentInterface in type_registry.h). Each slot belongs to one base:
// platform/physics/contact_listener.h holds 0 and 1.

namespace platform {

inline constexpr int kComponentInterfaceSlots = 2;

template <int Slot>
class ComponentInterface {
    static_assert(Slot >= 0 && Slot < kComponentInterfaceSlots, "no such interface slot");

protected:
    ComponentInterface() = default;
    ComponentInterface(const ComponentInterface&) = default;
    ComponentInterface& operator=(const ComponentInterface&) = default;
    ~ComponentInterface() = default;
};

}  // namespace platform
