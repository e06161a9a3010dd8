#include "game/track/move_cloud.h"

#include "platform/core/node.h"
#include "platform/core/time.h"

namespace VantorGame {

void MoveCloud::update() {
    node()->setPosition(node()->position() -
                        platform::Vec3(moveSpeed * platform::Time::deltaTime(), 0, 0));
}

}  // namespace VantorGame
