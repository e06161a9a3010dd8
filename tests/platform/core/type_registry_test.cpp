/*
 * Registers small types and checks how the registry describes them, which descriptions it refuses
 * and how interface slots lead from a component to one of its other bases. Registration calls a
 * type's reflect function with a builder, and the finished description is then found by name or by
 * C++ type. A base has to be registered before the types derived from it. The registry is one
 * instance shared by all the tests, so what one of them adds can still be there in the next.
 */
#include "platform/core/type_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/testing/harness.h"

namespace platform {
namespace {

enum class Gear { Low, High };

// An enum cannot have member functions, so this is a free function in the enum's own namespace,
// where argument-dependent lookup finds it.
void reflect(TypeBuilder<Gear>& type) { type.name("RegistryTest.Gear").values({{"Low", 0}}); }

struct Spring {
    static void reflect(TypeBuilder<Spring>& type) {
        type.name("RegistryTest.Spring").field("stiffness", &Spring::stiffness);
    }
    float stiffness = 0;
};

class Wheel : public Component {
public:
    static void reflect(TypeBuilder<Wheel>& type) {
        type.name("RegistryTest.Wheel")
            .field("radius", &Wheel::radius)
            .field("spring", &Wheel::spring)
            .field("gear", &Wheel::gear);
    }
    float radius = 0;
    Spring spring;
    Gear gear = Gear::Low;
};

class DrivenWheel : public Wheel {
public:
    static void reflect(TypeBuilder<DrivenWheel>& type) {
        // Lists just the field this class adds; the others are reached through the link to the
        // base.
        type.name("RegistryTest.DrivenWheel").base<Wheel>().field("torque", &DrivenWheel::torque);
    }
    float torque = 0;
};

// The walk takes the base's fields first, so the names come out from the root class down.
std::vector<std::string> fieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    type.forEachField([&](const TypeInfo&, const FieldInfo& f) { names.push_back(f.name); });
    return names;
}

TEST(TypeRegistry, AddedTypesCarryTheNameBaseAndFieldOrderTheirReflectGives) {
    TypeRegistry& registry = TypeRegistry::instance();
    registry.add<Gear>();
    registry.add<Spring>();
    registry.add<Wheel>();
    registry.add<DrivenWheel>();

    const TypeInfo* driven = registry.find("RegistryTest.DrivenWheel");
    ASSERT_NE(driven, nullptr);
    // Both lookups must lead to the same object, since the base link is compared by address as
    // well.
    EXPECT_EQ(driven, registry.find<DrivenWheel>());
    EXPECT_EQ(driven->base, registry.find<Wheel>());
    EXPECT_TRUE(driven->isComponent);
    EXPECT_EQ(fieldNames(*driven),
              (std::vector<std::string>{"radius", "spring", "gear", "torque"}));
    ASSERT_NE(registry.find("RegistryTest.Spring"), nullptr);
    EXPECT_FALSE(registry.find("RegistryTest.Spring")->isComponent);
    ASSERT_NE(registry.findEnum(typeid(Gear)), nullptr);
    EXPECT_EQ(registry.findEnum(typeid(Gear))->name, "RegistryTest.Gear");

    // A list that runs again leaves every description as it was.
    registry.add<DrivenWheel>();
    EXPECT_EQ(registry.find<DrivenWheel>(), driven);
    // The description holds one field of its own, torque, while the walk over the bases gives
    // four. Still one after the second add means nothing was appended twice.
    EXPECT_EQ(driven->fields.size(), 1u);
}

// Must stay out of the registry in every test, or the class derived from it would find its base
// and no longer be refused.
class Unregistered : public Component {};
class OrphanWheel : public Unregistered {
public:
    static void reflect(TypeBuilder<OrphanWheel>& type) {
        type.name("RegistryTest.OrphanWheel").base<Unregistered>();
    }
};
class Nameless : public Component {
public:
    // Describes a field but gives no name, so there is nothing to file the type under.
    static void reflect(TypeBuilder<Nameless>& type) { type.field("size", &Nameless::size); }
    float size = 0;
};
class Impostor : public Component {
public:
    static void reflect(TypeBuilder<Impostor>& type) { type.name("RegistryTest.Clash"); }
};
class Original : public Component {
public:
    static void reflect(TypeBuilder<Original>& type) { type.name("RegistryTest.Clash"); }
};

TEST(TypeRegistry, AReflectThatCannotBeFiledThrowsAndRegistersNothing) {
    TypeRegistry& registry = TypeRegistry::instance();
    EXPECT_THROW(registry.add<OrphanWheel>(), std::logic_error);
    EXPECT_EQ(registry.find("RegistryTest.OrphanWheel"), nullptr);
    EXPECT_THROW(registry.add<Nameless>(), std::logic_error);
    EXPECT_EQ(registry.find<Nameless>(), nullptr);

    registry.add<Original>();
    // The name is already taken by the first type added, so the second is refused and the name
    // keeps its meaning. Swapping the two adds would swap which type is refused.
    EXPECT_THROW(registry.add<Impostor>(), std::logic_error);
    EXPECT_EQ(registry.find("RegistryTest.Clash"), registry.find<Original>());
    EXPECT_EQ(registry.find<Impostor>(), nullptr);
}

class Ringing : public ComponentInterface<1> {
public:
    virtual ~Ringing() = default;
    int rings = 0;
};
// Component is the first base, so the Ringing part lies further into the object and a pointer to
// it needs an adjustment.
class Bell : public Component, public Ringing {
public:
    static void reflect(TypeBuilder<Bell>& type) { type.name("RegistryTest.Bell"); }
};
// This type is never added to the registry, so its slot has to be reachable without a description
// of its own.
class UnlistedBell : public Wheel, public Ringing {};

TEST(TypeRegistry, AComponentIsReachedThroughTheInterfaceSlotsItsTypeFills) {
    TypeRegistry::instance().add<Bell>();
    Harness h;
    Node* node = Node::create("Belfry");
    auto* bell = node->addComponent<Bell>();
    auto* unlisted = node->addComponent<UnlistedBell>();
    auto* plain = node->addComponent<Wheel>();

    // Both reach the Ringing part of the object, which does not start at its address.
    EXPECT_EQ(componentInterface<1>(*bell), static_cast<ComponentInterface<1>*>(bell));
    EXPECT_EQ(componentInterface<1>(*unlisted), static_cast<ComponentInterface<1>*>(unlisted));
    // Both sides are cast to void* to compare raw addresses; comparing the typed pointers would
    // convert one of them and hide the offset.
    EXPECT_NE(static_cast<void*>(componentInterface<1>(*bell)), static_cast<void*>(bell));
    // A slot that the type does not fill gives null, both for another number on the same object
    // and for a component with no interface.
    EXPECT_EQ(componentInterface<0>(*bell), nullptr);
    EXPECT_EQ(componentInterface<1>(*plain), nullptr);
}

}  // namespace
}  // namespace platform
