/*
 * Keeps the enabled volumes in a shared list, entered on enable and left on disable, so finding
 * the active one is a look at the list's first entry, which is null when no volume is enabled.
 */
#include "platform/render/post_process_volume.h"

#include "platform/core/enabled_list.h"
#include "platform/core/type_registry.h"

namespace platform {

PostProcessVolume* PostProcessVolume::active() { return EnabledList<PostProcessVolume>::first(); }

void PostProcessVolume::onEnable() { EnabledList<PostProcessVolume>::add(this); }

void PostProcessVolume::onDisable() { EnabledList<PostProcessVolume>::remove(this); }

void PostProcessVolume::reflect(TypeBuilder<PostProcessVolume>& type) {
    // The quoted names stand apart from the members, so renaming a member leaves its registered
    // name unchanged.
    type.name("platform.PostProcessVolume")
        .field("exposure", &PostProcessVolume::exposure)
        .field("contrast", &PostProcessVolume::contrast)
        .field("saturation", &PostProcessVolume::saturation)
        .field("colorFilter", &PostProcessVolume::colorFilter)
        .field("vignetteIntensity", &PostProcessVolume::vignetteIntensity)
        .field("vignetteSmoothness", &PostProcessVolume::vignetteSmoothness);
}

}  // namespace platform
