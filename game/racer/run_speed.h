#pragma once
// The run speed of a level: every racer under this node runs at `maxPhysicSpeed`. A level
// scene states its speed once on its line-up, however many runners the line-up holds.

#include "platform/core/component.h"

namespace VantorGame {

class RunSpeed : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<RunSpeed>& type);

    float maxPhysicSpeed = 40;

    void awake() override;
};

}  // namespace VantorGame
