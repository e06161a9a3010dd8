#pragma once
// An application on a data folder with the save manager started, as the game starts it.

#include <utility>

#include "framework/persistence/persistent_datas_manager.h"
#include "framework/persistence/register_persistence_types.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

namespace save_test {

struct StartedSaveManager {
    explicit StartedSaveManager(platform::HarnessOptions options = {}) : h(std::move(options)) {
        VantorGameEngine::registerPersistenceTypes();
        platform::Scenes::create("Entry");
        h.step();
        manager = VantorGameEngine::PersistentDatasManager::Instance();
    }

    platform::Harness h;
    VantorGameEngine::PersistentDatasManager* manager = nullptr;
};

}  // namespace save_test
