#pragma once
// Find-or-create lookup of the one component of a manager type.

#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace VantorGameEngine::Utility {

class ManagerUtility {
public:
    ManagerUtility() = delete;

    // Returns the component `manager` refers to, after finding it in the loaded scenes or
    // creating it on a fresh node and storing it back. With `dontDestroy` its node is made
    // persistent on every call. The new node is named after T's registered type name, or
    // `unregisteredName` when T is not registered.
    template <class T>
    static T* GetManager(platform::Ref<T>& manager, bool dontDestroy = true,
                         std::string_view unregisteredName = {}) {
        T* found = manager.get();
        if (found == nullptr) found = platform::findFirstObjectOfType<T>();
        if (found == nullptr) {
            std::lock_guard lock(syncRoot());
            found = manager.get();
            if (found == nullptr) {
                platform::Node* node =
                    platform::Node::create(managerNodeName(typeid(T), unregisteredName));
                found = node->addComponent<T>();
            }
        }
        manager = found;
        if (dontDestroy) keepAcrossSceneLoads(*found);
        return found;
    }

private:
    // Recursive: a manager created under the lock may look up another missing manager in
    // its creation step.
    static std::recursive_mutex& syncRoot();
    static void keepAcrossSceneLoads(const platform::Component& manager);
    static std::string managerNodeName(std::type_index type, std::string_view unregisteredName);
};

}  // namespace VantorGameEngine::Utility
