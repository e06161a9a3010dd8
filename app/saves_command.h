#pragma once
// `vantor saves`: what a data folder holds, read without creating or changing anything.

#include <filesystem>

// Prints the report on stdout; returns the exit status: 0, 1 for a damaged file or a path
// that is not a folder, VantorApp::kCannotStartExitCode while a game holds the folder.
int runSaves(const std::filesystem::path& dataFolder);
