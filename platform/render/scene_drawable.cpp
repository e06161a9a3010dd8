/*
 * Keeps a shared list of registered drawables. Construction and destruction leave the list alone,
 * so a derived class must register and unregister itself.
 */
#include "platform/render/scene_drawable.h"

#include "platform/core/enabled_list.h"

namespace platform {

const std::vector<SceneDrawable*>& SceneDrawable::all() {
    return EnabledList<SceneDrawable>::items();
}

void SceneDrawable::registerDrawable() { EnabledList<SceneDrawable>::add(this); }

void SceneDrawable::unregisterDrawable() { EnabledList<SceneDrawable>::remove(this); }

}  // namespace platform
