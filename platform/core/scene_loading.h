#pragma once
// Internal to platform/core: the scene work the application carries between frames.

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "platform/core/application.h"

namespace platform {

struct Application::PendingLoad {
    std::string name;
    LoadSceneMode mode;
};

struct Application::AsyncLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    std::future<std::shared_ptr<const void>> parsed;
    std::shared_ptr<const void> ready;  // parsed, built on the next frame
    // Looked at no earlier than the next frame: a read asked for during a frame could finish
    // before that frame ends or after, and a run on a fixed clock must not depend on which.
    std::uint64_t requestedInFrame;
};

struct Application::PendingUnload {
    int sceneHandle;
    std::shared_ptr<AsyncOperation> operation;
    // Done no earlier than the next frame: copies the pool made in the scene this frame still
    // wait a frame to move under its container.
    std::uint64_t requestedInFrame;
};

}  // namespace platform
