/*
 * Turns a sound file into interleaved 16-bit samples. load chooses a decoder by the file's
 * extension; the decoders fill the clip directly and throw when the data does not fit. load
 * catches that, logs it with the file's path and hands back an empty clip, so callers get a clip
 * object either way.
 */
#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/core/asset_reader.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Little-endian: starts at the last byte and shifts, so 44 AC (hex) reads as AC44, which is 44100.
// The caller checks that the bytes are there.
std::uint32_t readLe(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// The clip's file, through the host's asset reader.
std::vector<std::uint8_t> fileOf(const std::string& filePath) {
    try {
        return assetReader().read(filePath);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("cannot be read");
    }
}

// Walks the chunks after the 12-byte header, skipping unknown ones, until the sample data is
// found. The format must come first.
void decodeWav(const std::string& filePath, AudioClip& clip) {
    const std::vector<std::uint8_t> bytes = fileOf(filePath);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error("not a RIFF WAVE file");
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = readLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size())
            throw std::runtime_error("chunk runs past the end of the file");
        // The fields read here end 16 bytes into the chunk, hence the minimum size.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (readLe(bytes, body, 2) != 1 || readLe(bytes, body + 14, 2) != 16) {
                throw std::runtime_error("only 16-bit PCM is supported");
            }
            clip.channels = static_cast<int>(readLe(bytes, body + 2, 2));
            clip.frequency = static_cast<int>(readLe(bytes, body + 4, 4));
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!haveFormat) throw std::runtime_error("data before the format chunk");
            // An odd last byte is dropped, as it makes no whole sample.
            clip.samples.resize(size / 2);
            std::memcpy(clip.samples.data(), bytes.data() + body, clip.samples.size() * 2);
            return;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("no sample data");
}

void decodeOgg(const std::string& filePath, AudioClip& clip) {
    const std::vector<std::uint8_t> bytes = fileOf(filePath);
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &clip.channels, &clip.frequency, &output);
    if (frames < 0 || output == nullptr) throw std::runtime_error("not a readable Ogg Vorbis file");
    // Frames count per channel: 1000 stereo frames are 2000 samples.
    clip.samples.assign(output, output + static_cast<std::size_t>(frames) *
                                             static_cast<std::size_t>(clip.channels));
    // The decoder allocates this buffer with malloc and leaves it to the caller to free.
    std::free(output);
}

}  // namespace

// In seconds: 88200 samples in 2 channels at 44100 give 1. The validity check also keeps the
// divisors from being zero.
double AudioClip::length() const {
    return isValid() ? static_cast<double>(samples.size()) / channels / frequency : 0;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& filePath) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(filePath).stem().string();
    const std::string extension = std::filesystem::path(filePath).extension().string();
    try {
        if (extension == ".ogg") {
            decodeOgg(filePath, *clip);
        } else if (extension == ".wav") {
            decodeWav(filePath, *clip);
        } else {
            throw std::runtime_error("expected a .ogg or .wav file");
        }
    } catch (const std::exception& e) {
        // A decoder may have set the channels and frequency before it threw, so everything but the
        // name is cleared.
        Log::error("audio clip " + filePath + ": " + e.what());
        *clip = AudioClip{clip->name, 0, 0, {}};
    }
    return clip;
}

}  // namespace platform
