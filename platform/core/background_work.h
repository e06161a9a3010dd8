#pragma once
// Work taken off the frame, which the host carries out: on a thread of its own where the host
// has threads (the desktop); where it has none (the browser), in the frame that first asks
// whether it is done. Either way the frame polls it and takes the result when it is ready.
//
//   std::future<Parsed> parsed = startBackgroundWork<Parsed>([=] { return read(name); });
//   if (isReady(parsed)) use(parsed.get());

#include <chrono>
#include <functional>
#include <future>

namespace platform {

// std::launch::async where the host has threads, std::launch::deferred where it has none.
[[nodiscard]] std::launch backgroundLaunch();

template <class T>
[[nodiscard]] std::future<T> startBackgroundWork(std::function<T()> work) {
    return std::async(backgroundLaunch(), std::move(work));
}

// True when get() returns without waiting for another thread: the work has finished, or it
// waits to run in this frame.
template <class T>
[[nodiscard]] bool isReady(const std::future<T>& result) {
    return result.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace platform
