#pragma once
// What plays sound: OpenAL Soft when an output device opens, otherwise a silent stand-in
// that keeps the same states in time (a clip plays for its length, then stops).

#include <memory>

namespace platform {

class AudioClip;

using VoiceId = int;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    virtual void setClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) = 0;
    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // From the start.
    virtual void play(VoiceId voice) = 0;
    // On from where it was paused.
    virtual void resume(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    [[nodiscard]] virtual bool isPlaying(VoiceId voice) const = 0;
};

}  // namespace platform
