#pragma once
// The executable's exit statuses beyond 0 (done) and 1 (a failure while running: an error, a
// damaged file, a level not completed).

namespace VantorApp {

// The run could not start as asked: a bad argument, a data folder that another game holds, a
// display that cannot be opened.
inline constexpr int kCannotStartExitCode = 2;

}  // namespace VantorApp
