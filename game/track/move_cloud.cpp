/*
 * Moves the node along x by moveSpeed times the frame time, so its pace does not depend on the
 * frame rate.
 */
#include "game/track/move_cloud.h"

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void MoveCloud::update() {
    node()->setPosition(node()->position() -
                        platform::Vec3(moveSpeed * platform::Time::deltaTime(), 0, 0));
}

void MoveCloud::reflect(platform::TypeBuilder<MoveCloud>& type) {
    type.name("VantorGame.MoveCloud").field("moveSpeed", &MoveCloud::moveSpeed);
}

}  // namespace VantorGame
