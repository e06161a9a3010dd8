#pragma once
// A sound as the game's objects keep it: the clip, its volume and whether it loops.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/reflect.h"

namespace VantorGameEngine {

struct AudioClipAttribute {
    static void reflect(platform::TypeBuilder<AudioClipAttribute>& type);

    std::shared_ptr<platform::AudioClip> audioClip;  // may be none
    float volume = 1;
    bool loop = false;
};

}  // namespace VantorGameEngine
