/*
 * Works out from the clock what a real player's state would be. Nothing runs in the background: a
 * voice stores the clip seconds already heard and when the current stretch began, and position
 * joins the two on demand. A clip's end is thus noticed by isPlaying, while the stored state stays
 * Playing.
 */
#include "platform/audio/silent_audio_backend.h"

#include "platform/audio/audio_clip.h"

namespace platform {

VoiceId SilentAudioBackend::createVoice() {
    voices_[next_] = Voice{};
    return next_++;
}

void SilentAudioBackend::setClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) {
    stop(voice);
    voices_[voice].length = clip ? clip->length() : 0;
}

double SilentAudioBackend::position(const Voice& v) const {
    return v.state == State::Playing ? v.playedBefore + (clock_() - v.startedAt) * v.pitch
                                     : v.playedBefore;
}

void SilentAudioBackend::setPitch(VoiceId voice, float pitch) {
    Voice& v = voices_[voice];
    // Banks the time heard at the old pitch before the new one applies. 2 seconds at pitch 1, then
    // 1 second at pitch 2, give position 2 + 1 x 2 = 4.
    v.playedBefore = position(v);
    v.startedAt = clock_();
    v.pitch = pitch;
}

void SilentAudioBackend::play(VoiceId voice) {
    Voice& v = voices_[voice];
    v.state = v.length > 0 ? State::Playing : State::Stopped;
    v.startedAt = clock_();
    v.playedBefore = 0;
}

void SilentAudioBackend::resume(VoiceId voice) {
    Voice& v = voices_[voice];
    if (v.state != State::Paused) return;
    v.state = State::Playing;
    v.startedAt = clock_();
}

void SilentAudioBackend::pause(VoiceId voice) {
    Voice& v = voices_[voice];
    // A voice that has run past its end is not paused, so a later resume cannot revive it.
    if (!isPlaying(voice)) return;
    v.playedBefore = position(v);
    v.state = State::Paused;
}

void SilentAudioBackend::stop(VoiceId voice) {
    Voice& v = voices_[voice];
    v.state = State::Stopped;
    v.playedBefore = 0;
}

bool SilentAudioBackend::isPlaying(VoiceId voice) const {
    auto found = voices_.find(voice);
    if (found == voices_.end() || found->second.state != State::Playing) return false;
    return found->second.loop || position(found->second) < found->second.length;
}

}  // namespace platform
