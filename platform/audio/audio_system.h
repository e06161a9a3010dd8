#pragma once
// The audio backend of the application: OpenAL Soft when an output device opens, else a
// silent one that keeps the same states (logged once). Each frame it hands every enabled
// source's volume, pitch and loop to the player, so mixer group changes are heard.
//
//   platform::installAudio(app);

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine_system.h"

namespace platform {

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::shared_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void render(Application& app) override;
    [[nodiscard]] bool audible() const { return audible_; }

    // The installed backend, or a silent one when no audio system is installed.
    static std::shared_ptr<AudioBackend> backend();

private:
    std::shared_ptr<AudioBackend> backend_;
    bool audible_;
};

// Opens the default device (OpenAL Soft's drivers and config apply: ALSOFT_DRIVERS,
// ALSOFT_CONF) and adds the audio system to the application.
AudioSystem& installAudio(Application& app);

}  // namespace platform
