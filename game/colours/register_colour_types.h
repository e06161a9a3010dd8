#pragma once

namespace VantorGame {

// Registers the colour enumeration, bullets, colour targets, the finish target and colour
// portals. Needs the track types first.
void registerColourTypes();

}  // namespace VantorGame
