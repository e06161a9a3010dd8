#pragma once
// `vantor saves`: prints what a data folder holds, reading every file without changing it.

#include <filesystem>
#include <ostream>

namespace VantorGameEngine {

// Returns 0 when every file present could be read, 1 when one is damaged (it is reported
// with the reason and left as it is).
int printSaves(const std::filesystem::path& dataFolder, std::ostream& out);

}  // namespace VantorGameEngine
