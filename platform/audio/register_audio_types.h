#pragma once
// Registers "platform.AudioSource" with its fields and the loaders of audio clips (.ogg and
// .wav files under the assets folder) and mixer groups (one shared group per name, such as
// "mixer/SFX"). Calling it again does nothing.

namespace platform {

void registerAudioTypes();

}  // namespace platform
