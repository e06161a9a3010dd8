/*
 * Maps each voice straight to an OpenAL source, so a VoiceId is the source name itself, and each
 * playable clip to one cached buffer. open() comes first, because it makes current the context
 * that the al* calls act on. setClip then attaches a buffer through bufferFor, and play, pause and
 * resume rely on the state OpenAL keeps for the source.
 */
#include "platform/audio/openal_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/quiet_device_search.h"

namespace platform {
namespace {

ALuint source(VoiceId voice) { return static_cast<ALuint>(voice); }

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open(std::string& error) {
    ALCdevice* device = nullptr;
    {
        // The inner scope ends this object right after the open, so errors are silenced for the
        // search alone.
        const QuietDeviceSearch quiet;
        device = alcOpenDevice(nullptr);
    }
    if (device == nullptr) {
        error = "no audio device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        error = "no audio context on the output device";
        // The context goes before the device, because alcCloseDevice fails while the device still
        // has contexts.
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Buffers are deleted while the context is still current, since al* calls need one.
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

VoiceId OpenAlAudioBackend::createVoice() {
    ALuint id = 0;
    alGenSources(1, &id);
    return static_cast<VoiceId>(id);
}

void OpenAlAudioBackend::destroyVoice(VoiceId voice) {
    ALuint id = source(voice);
    alSourceStop(id);
    alDeleteSources(1, &id);
}

ALuint OpenAlAudioBackend::bufferFor(const std::shared_ptr<AudioClip>& clip) {
    // Buffers of clips that are gone are freed here, when nothing plays them any more.
    std::erase_if(buffers_, [](const auto& item) {
        if (!item.second.clip.expired()) return false;
        alDeleteBuffers(1, &item.second.buffer);
        return true;
    });
    // The purge above must come before this lookup: the key is an address, and a new clip
    // allocated where a dead one was would otherwise get the dead clip's buffer.
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) return found->second.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL wants the size in bytes, so 88200 samples of 16 bits are passed as 176400.
    alBufferData(
        buffer, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
        static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->frequency);
    // The entry holds the clip weakly, so caching its buffer does not keep the clip alive.
    buffers_.emplace(clip.get(), Buffer{clip, buffer});
    return buffer;
}

void OpenAlAudioBackend::setClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) {
    // OpenAL rejects a change of AL_BUFFER on a playing or paused source, so the voice is stopped
    // first.
    alSourceStop(source(voice));
    // A missing or invalid clip, or one with more than two channels, leaves the voice with buffer
    // 0, which play() takes as nothing to play.
    const bool playable = clip && clip->isValid() && clip->channels <= 2;
    alSourcei(source(voice), AL_BUFFER, playable ? static_cast<ALint>(bufferFor(clip)) : 0);
}

void OpenAlAudioBackend::setGain(VoiceId voice, float gain) {
    alSourcef(source(voice), AL_GAIN, gain);
}

void OpenAlAudioBackend::setPitch(VoiceId voice, float pitch) {
    alSourcef(source(voice), AL_PITCH, pitch);
}

void OpenAlAudioBackend::setLoop(VoiceId voice, bool loop) {
    alSourcei(source(voice), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::play(VoiceId voice) {
    ALint buffer = 0;
    alGetSourcei(source(voice), AL_BUFFER, &buffer);
    if (buffer == 0) return;
    // Without the stop, a paused source would continue from where it was instead of starting over.
    alSourceStop(source(voice));
    alSourcePlay(source(voice));
}

void OpenAlAudioBackend::resume(VoiceId voice) {
    ALint state = 0;
    alGetSourcei(source(voice), AL_SOURCE_STATE, &state);
    // The check keeps a stopped voice silent, as alSourcePlay would start it from the beginning.
    if (state == AL_PAUSED) alSourcePlay(source(voice));
}

void OpenAlAudioBackend::pause(VoiceId voice) { alSourcePause(source(voice)); }

void OpenAlAudioBackend::stop(VoiceId voice) { alSourceStop(source(voice)); }

bool OpenAlAudioBackend::isPlaying(VoiceId voice) const {
    ALint state = 0;
    alGetSourcei(source(voice), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace platform
