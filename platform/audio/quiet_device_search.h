#pragma once
// Keeps the audio libraries quiet while the output device is looked for, where the host's
// libraries talk: on the desktop OpenAL Soft and ALSA print a line for every driver step that
// fails on a machine without audio (the caller says once that the game plays silently); the
// browser's OpenAL says nothing.

namespace platform {

class QuietDeviceSearch {
public:
    QuietDeviceSearch();
    ~QuietDeviceSearch();
    QuietDeviceSearch(const QuietDeviceSearch&) = delete;
    QuietDeviceSearch& operator=(const QuietDeviceSearch&) = delete;

private:
    [[maybe_unused]] void* restore_ = nullptr;  // what the host needs to undo, if anything
};

}  // namespace platform
