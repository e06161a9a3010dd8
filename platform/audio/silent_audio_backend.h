#pragma once
// Plays nothing but keeps time: a voice is playing until its clip's length (at its pitch)
// has passed in real time, or for ever when it loops.

#include <functional>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace platform {

class SilentAudioBackend final : public AudioBackend {
public:
    // `clock` gives seconds of real time.
    explicit SilentAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override { voices_.erase(voice); }
    void setClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) override;
    void setGain(VoiceId, float) override {}
    void setPitch(VoiceId voice, float pitch) override;
    void setLoop(VoiceId voice, bool loop) override { voices_[voice].loop = loop; }
    void play(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void stop(VoiceId voice) override;
    [[nodiscard]] bool isPlaying(VoiceId voice) const override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        double length = 0;
        float pitch = 1;
        bool loop = false;
        State state = State::Stopped;
        double startedAt = 0;
        double playedBefore = 0;  // seconds of the clip heard before startedAt
    };
    [[nodiscard]] double position(const Voice& v) const;

    std::function<double()> clock_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace platform
