/*
 * Drives the frames in a plain blocking loop and returns what finish gives.
 */
#include "platform/core/frame_loop.h"

namespace platform {

int runFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

bool hostPacesFrames() { return false; }

}  // namespace platform
