#pragma once

namespace VantorGameEngine {

// Registers the sound manager, PlaySFX and the AudioClipAttribute record with their fields.
// Safe to call more than once.
void registerAudioFrameworkTypes();

}  // namespace VantorGameEngine
