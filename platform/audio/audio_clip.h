#pragma once
// Decoded sound: 16-bit samples, interleaved by channel. A clip that could not be read
// stays empty (the error is logged once, naming the file) and plays as silence.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    std::string name;
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;

    [[nodiscard]] bool isValid() const { return channels > 0 && frequency > 0 && !samples.empty(); }
    [[nodiscard]] double length() const;

    // Reads a .ogg (Vorbis) or .wav (16-bit PCM) file; an unreadable one logs an error
    // naming it and gives an empty clip.
    static std::shared_ptr<AudioClip> load(const std::string& filePath);
};

}  // namespace platform
