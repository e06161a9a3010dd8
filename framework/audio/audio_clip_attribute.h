#pragma once
// A sound as the game's objects keep it: the clip, its volume and whether it loops.

#include <memory>

#include "platform/audio/audio_clip.h"

namespace VantorGameEngine {

struct AudioClipAttribute {
    std::shared_ptr<platform::AudioClip> audioClip;  // may be none
    float volume = 1;
    bool loop = false;
};

}  // namespace VantorGameEngine
