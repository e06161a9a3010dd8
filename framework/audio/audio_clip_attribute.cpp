/*
 * Ties the type's registered name and its field names to the members, so changing a string here
 * changes the name data must use.
 */
#include "framework/audio/audio_clip_attribute.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void AudioClipAttribute::reflect(platform::TypeBuilder<AudioClipAttribute>& type) {
    type.name("VantorGameEngine.AudioClipAttribute")
        .field("audioClip", &AudioClipAttribute::audioClip)
        .field("volume", &AudioClipAttribute::volume)
        .field("loop", &AudioClipAttribute::loop);
}

}  // namespace VantorGameEngine
