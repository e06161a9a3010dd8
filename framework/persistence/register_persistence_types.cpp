/*
 * Binds string names to the save record's members and to its manager in the process-wide type
 * registry.
 */
#include "framework/persistence/register_persistence_types.h"

#include "framework/persistence/persistent_datas_manager.h"
#include "framework/persistence/save_data.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerPersistenceTypes() {
    auto& registry = platform::TypeRegistry::instance();
    // The stream code for this record lists the same nine members by hand and doesn't consult the
    // registry, so a member added here has to be added there too.
    registry.record<SSaveData>("VantorGameEngine.SSaveData")
        .field("mIsNewProfil", &SSaveData::mIsNewProfil)
        .field("mCurrentStageReached", &SSaveData::mCurrentStageReached)
        .field("mAudioMusicVolume", &SSaveData::mAudioMusicVolume)
        .field("mAudioSfxVolume", &SSaveData::mAudioSfxVolume)
        .field("mIsSoundMute", &SSaveData::mIsSoundMute)
        .field("mLanguage", &SSaveData::mLanguage)
        .field("mAvatar", &SSaveData::mAvatar)
        .field("mName", &SSaveData::mName)
        .field("mLastGuiPage", &SSaveData::mLastGuiPage);
    // Registered by type name alone, with no fields.
    registry.component<PersistentDatasManager>("VantorGameEngine.PersistentDatasManager");
}

}  // namespace VantorGameEngine
