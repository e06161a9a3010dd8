#pragma once
// Which hook of the already placed chunk a new chunk connects to.

namespace VantorGame {

enum class Side : int { Left = 0, Right = 1 };

}  // namespace VantorGame
