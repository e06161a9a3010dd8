/*
 * Enabled lights register themselves in a shared list and main() takes its first entry, so
 * disabling that light hands its role to the next.
 */
#include "platform/render/light.h"

#include "platform/core/enabled_list.h"
#include "platform/core/type_registry.h"

namespace platform {

Light* Light::main() { return EnabledList<Light>::first(); }

void Light::onEnable() { EnabledList<Light>::add(this); }

void Light::onDisable() { EnabledList<Light>::remove(this); }

void Light::reflect(TypeBuilder<Light>& type) {
    type.name("platform.Light").field("color", &Light::color).field("intensity", &Light::intensity);
}

}  // namespace platform
