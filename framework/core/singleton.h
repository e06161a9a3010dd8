#pragma once
// Base of the persistent managers: one registered instance per class, found or created on
// first access, surviving scene loads.

#include "framework/core/manager_utility.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace VantorGameEngine::Utility {

template <class T>
class Singleton : public platform::Component {
public:
    // Never none: creates the manager when no scene holds one.
    static T* Instance() { return ManagerUtility::GetManager<T>(instance, true); }

    // Overrides call this first. A duplicate removes its own node at the end of the frame;
    // the rest of its creation step still runs.
    void awake() override {
        if (instance && instance.get() != static_cast<T*>(this)) {
            platform::Object::destroy(node());
        }
        ManagerUtility::GetManager<T>(instance, true);
    }

private:
    static inline platform::Ref<T> instance;
};

}  // namespace VantorGameEngine::Utility
