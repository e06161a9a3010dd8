/*
 * Enabled settings sit in a shared list that enabling and disabling update, and the lookup returns
 * the list's head, or one static default object when it is empty.
 */
#include "platform/render/render_settings.h"

#include "platform/core/enabled_list.h"

namespace platform {

const RenderSettings& RenderSettings::current() {
    static const RenderSettings kDefaults;
    return EnabledList<RenderSettings>::first() != nullptr ? *EnabledList<RenderSettings>::first()
                                                           : kDefaults;
}

void RenderSettings::onEnable() { EnabledList<RenderSettings>::add(this); }

void RenderSettings::onDisable() { EnabledList<RenderSettings>::remove(this); }

}  // namespace platform
