/*
 * Keeps enabled volumes in a shared EnabledList and hands out its first entry as the active one.
 */
#include "platform/render/post_process_volume.h"

#include "platform/core/enabled_list.h"

namespace platform {

PostProcessVolume* PostProcessVolume::active() { return EnabledList<PostProcessVolume>::first(); }

void PostProcessVolume::onEnable() { EnabledList<PostProcessVolume>::add(this); }

void PostProcessVolume::onDisable() { EnabledList<PostProcessVolume>::remove(this); }

}  // namespace platform
