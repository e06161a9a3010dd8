#pragma once
// Which hook of the already placed chunk a new chunk connects to.

#include "platform/core/reflect.h"

namespace VantorGame {

enum class Side : int { Left = 0, Right = 1 };

void reflect(platform::TypeBuilder<Side>& type);

}  // namespace VantorGame
