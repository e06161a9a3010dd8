/*
 * Adds the audio types to the one shared type registry; each type's own reflect() lists what it
 * exposes there.
 */
#include "framework/audio/register_audio_types.h"

#include "framework/audio/play_sfx.h"
#include "framework/audio/sound_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerAudioFrameworkTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<AudioClipAttribute>();
    registry.add<SoundManager>();
    registry.add<PlaySFX>();
}

}  // namespace VantorGameEngine
