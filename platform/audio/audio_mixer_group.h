#pragma once
// A group that sources send their sound to: the music and the effects. A source plays at
// its own volume times its group's volume.

#include <string>

namespace platform {

class AudioMixerGroup {
public:
    std::string name;
    float volume = 1;
};

}  // namespace platform
