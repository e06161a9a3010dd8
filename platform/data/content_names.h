#pragma once
// The tables of names that content writes in place of numbers, at the top of the assets
// folder: palette.json (colours, platform/core/palette.h) and layers.json (physics layers,
// platform/core/layer_names.h).
//
//   palette.json  {"yellow": "#FFC933", "ink": "#1B2233"}
//   layers.json   {"Default": 0, "Ground": 11}

#include <string>

namespace platform {

// Fills both tables from `assetsPath`; a file that is not there leaves its table empty. A
// damaged file throws DataError naming the file and the entry, and leaves its table as it was.
void loadContentNames(const std::string& assetsPath);

}  // namespace platform
