#pragma once
// A registered type describes itself beside its class, in the class's own files:
//
//     static void reflect(platform::TypeBuilder<Bullet>& type);
//
// names it, its registered base, its fields in the order files write them and its
// operations; a folder's list then adds it with registry.add<Bullet>(). An enumeration has no
// members, so it gets a free function reflect(TypeBuilder<E>&) in its own namespace instead.
// TypeBuilder is defined in platform/core/type_registry.h, which the definitions include.

namespace platform {

template <class T>
class TypeBuilder;

}  // namespace platform
