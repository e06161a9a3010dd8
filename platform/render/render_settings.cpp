/*
 * Keeps the enabled settings in a shared list and answers with its first entry, falling back to
 * one constant set of defaults, so callers get a reference and need no null check.
 */
#include "platform/render/render_settings.h"

#include "platform/core/enabled_list.h"
#include "platform/core/type_registry.h"

namespace platform {

const RenderSettings& RenderSettings::current() {
    // Built on the first call and kept until the program ends. A component's reference lasts only
    // as long as the component, so it is fetched again for each frame.
    static const RenderSettings kDefaults;
    return EnabledList<RenderSettings>::first() != nullptr ? *EnabledList<RenderSettings>::first()
                                                           : kDefaults;
}

void RenderSettings::onEnable() { EnabledList<RenderSettings>::add(this); }

void RenderSettings::onDisable() { EnabledList<RenderSettings>::remove(this); }

void RenderSettings::reflect(TypeBuilder<RenderSettings>& type) {
    type.name("platform.RenderSettings")
        .field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("skyTopColor", &RenderSettings::skyTopColor)
        .field("skyBottomColor", &RenderSettings::skyBottomColor)
        .field("skybox", &RenderSettings::skybox);
}

}  // namespace platform
