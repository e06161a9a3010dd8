#pragma once
// Base of the objects a race prepares and brings back: the race manager keeps a list of them,
// calls Init() when a race is prepared and Respawn() when a lost race is continued.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace VantorGameEngine {

class GameObjectBase : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<GameObjectBase>& type);

    // A continuous force on the node's 2D body; nothing when it has none.
    virtual void Bump(platform::Vec2 force);
    virtual void Init() = 0;
    virtual void Respawn() = 0;
};

}  // namespace VantorGameEngine
