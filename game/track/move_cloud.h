#pragma once
// Drifts its node toward -X for ever.

#include "platform/core/component.h"

namespace VantorGame {

class MoveCloud : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<MoveCloud>& type);

    float moveSpeed = 1;

    void update() override;
};

}  // namespace VantorGame
