#pragma once
// The pop-up a target shows when hit: a node shown and launched with the base's switch and
// loop count alone.

#include "framework/tween/tween_base.h"

namespace VantorGameEngine {

class TweenPosition : public TweenBase {
public:
    static void reflect(platform::TypeBuilder<TweenPosition>& type);
};

}  // namespace VantorGameEngine
