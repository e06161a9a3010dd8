#pragma once
// Makes the node's camera known to the menu manager by the node's name.

#include "platform/core/component.h"

namespace VantorGameEngine {

class RegisterUICamera : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<RegisterUICamera>& type);

    void awake() override;
};

}  // namespace VantorGameEngine
