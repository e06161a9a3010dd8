#pragma once
// How a run's frames are driven, which the host decides. The desktop calls `frame` in a loop
// of its own, keeping the pace itself, and returns what `finish` returns. The browser hands
// `frame` to the page's animation frames and returns at once; when `frame` says to stop it
// calls `finish`. So whatever the frames use must live in what `frame` and `finish` own.
//
//   auto run = std::make_shared<Run>();
//   return runFrameLoop([run] { return run->frame(); }, [run] { return run->finish(); });

#include <functional>

namespace platform {

// `frame` returns false to stop. On the desktop an exception leaves through here; in the
// browser it is logged and the frames stop.
int runFrameLoop(std::function<bool()> frame, std::function<int()> finish);

// True where the host calls each frame in time with the screen (the browser's animation
// frames), so the window neither waits between frames nor changes the swap interval.
[[nodiscard]] bool hostPacesFrames();

}  // namespace platform
