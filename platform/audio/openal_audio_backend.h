#pragma once
// Sound through OpenAL Soft on its default device. Each clip becomes one buffer, shared by
// every voice that plays it.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace platform {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // None, with `error` set, when no output device opens.
    static std::unique_ptr<OpenAlAudioBackend> open(std::string& error);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void setClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) override;
    void setGain(VoiceId voice, float gain) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setLoop(VoiceId voice, bool loop) override;
    void play(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void stop(VoiceId voice) override;
    [[nodiscard]] bool isPlaying(VoiceId voice) const override;

private:
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context)
        : device_(device), context_(context) {}
    [[nodiscard]] ALuint bufferFor(const std::shared_ptr<AudioClip>& clip);

    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        ALuint buffer;
    };
    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace platform
