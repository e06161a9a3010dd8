/*
 * Connects a source's fields to a voice of the audio backend. The voice is created on first need,
 * and sync copies the fields to it, both before playing and for all enabled sources through
 * syncAll. Enabling may start the clip; disabling stops it.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/enabled_list.h"
#include "platform/core/type_registry.h"

namespace platform {

AudioSource::~AudioSource() {
    if (backend_) backend_->destroyVoice(voice_);
}

// The backend is kept along with the voice, because the number means something only to the backend
// that gave it and the destructor must return it there.
VoiceId AudioSource::voice() {
    if (!backend_) {
        backend_ = AudioSystem::backend();
        voice_ = backend_->createVoice();
    }
    return voice_;
}

// A volume of 0.5 in a group at 0.8 gives 0.4; without a group the volume counts alone.
float AudioSource::gain() const {
    if (mute) return 0;
    return volume * (outputAudioMixerGroup ? outputAudioMixerGroup->volume : 1.0f);
}

void AudioSource::sync() {
    const VoiceId v = voice();
    // The clip is handed over only when it changed, unlike the cheap settings below.
    if (voiceClip_.lock() != clip) {
        backend_->setClip(v, clip);
        voiceClip_ = clip;
    }
    backend_->setGain(v, gain());
    backend_->setPitch(v, pitch);
    backend_->setLoop(v, loop);
}

void AudioSource::play() {
    sync();
    backend_->play(voice_);
}

// Without a voice nothing can be sounding, so pause and stop do not create one.
void AudioSource::pause() {
    if (backend_) backend_->pause(voice_);
}

void AudioSource::unPause() {
    sync();
    backend_->resume(voice_);
}

void AudioSource::stop() {
    if (backend_) backend_->stop(voice_);
}

bool AudioSource::isPlaying() const { return backend_ && backend_->isPlaying(voice_); }

void AudioSource::onEnable() {
    EnabledList<AudioSource>::add(this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    EnabledList<AudioSource>::remove(this);
    stop();
}

void AudioSource::syncAll() {
    for (AudioSource* source : EnabledList<AudioSource>::items()) source->sync();
}

void AudioSource::reflect(TypeBuilder<AudioSource>& type) {
    type.name("platform.AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .operation("Play", &AudioSource::play)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::unPause)
        .operation("Stop", &AudioSource::stop);
}

}  // namespace platform
