/*
 * Holds the parts of GetManager that do not depend on the manager's type: the creation lock, scene
 * persistence and node naming.
 */
#include "framework/core/manager_utility.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine::Utility {

std::recursive_mutex& ManagerUtility::syncRoot() {
    // Built on first use and shared by all manager types.
    static std::recursive_mutex lock;
    return lock;
}

void ManagerUtility::keepAcrossSceneLoads(const platform::Component& manager) {
    platform::Scenes::dontDestroyOnLoad(manager.node());
}

std::string ManagerUtility::managerNodeName(std::type_index type,
                                            std::string_view unregisteredName) {
    if (const platform::TypeInfo* info = platform::TypeRegistry::instance().find(type)) {
        return info->name;
    }
    if (!unregisteredName.empty()) return std::string(unregisteredName);
    // The last resort is implementation-defined text.
    return type.name();
}

}  // namespace VantorGameEngine::Utility
