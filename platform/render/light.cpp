/*
 * Keeps enabled lights in a shared EnabledList, so main() just reads the list's first entry.
 */
#include "platform/render/light.h"

#include "platform/core/enabled_list.h"

namespace platform {

Light* Light::main() { return EnabledList<Light>::first(); }

void Light::onEnable() { EnabledList<Light>::add(this); }

void Light::onDisable() { EnabledList<Light>::remove(this); }

}  // namespace platform
