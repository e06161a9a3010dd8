/*
 * Drives the frames from Emscripten's main loop. Both callables move into a heap-allocated Loop,
 * because runFrameLoop returns before the frames run; it is freed once frame returns false or a
 * std::exception is caught.
 */
#include <emscripten.h>

#include <exception>
#include <string>

#include "platform/core/frame_loop.h"
#include "platform/core/log.h"

namespace platform {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void stop(Loop* loop) {
    // Cancelled before the delete, so no later callback receives the freed pointer.
    emscripten_cancel_main_loop();
    delete loop;
}

void runOneFrame(void* argument) {
    auto* loop = static_cast<Loop*>(argument);
    try {
        if (loop->frame()) return;
        const int status = loop->finish();
        Log::info("frames stopped, status " + std::to_string(status));
    } catch (const std::exception& e) {
        Log::error(std::string("vantor: ") + e.what());
    }
    stop(loop);
}

}  // namespace

int runFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    // Every animation frame; start-up returns and the page's event loop goes on.
    emscripten_set_main_loop_arg(runOneFrame, new Loop{std::move(frame), std::move(finish)}, 0,
                                 false);
    // Covers start-up only; the status from finish goes to the log.
    return 0;
}

bool hostPacesFrames() { return true; }

}  // namespace platform
