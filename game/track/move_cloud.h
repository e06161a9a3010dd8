#pragma once
// Drifts its node toward -X for ever.

#include "platform/core/component.h"

namespace VantorGame {

class MoveCloud : public platform::Component {
public:
    float moveSpeed = 1;

    void update() override;
};

}  // namespace VantorGame
