#pragma once
// vantor check-levels FROM-TO: the bot plays each level headless on a fixed 1/60 s step, one
// process per level, as many at once as there are cores, and prints a line per level in
// level order and a total. A failed level keeps its data folder and touch log, so that
// "vantor --replay failed-levels/level_N/touches.jsonl" plays the failure again.

#include <filesystem>

#include "command_line.h"

// The exit status: 0 only when every level was completed and every map and touch log it was
// to write was written (with --no-shoot: when the bot died on every level that needs
// shooting); kCannotStartExitCode, before any level runs, when the maps folder cannot be
// made or written in.
int runCheckLevels(const VantorApp::CommandLineOptions& options,
                   const std::filesystem::path& assetsDir);
