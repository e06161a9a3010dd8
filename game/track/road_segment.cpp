/*
 * Builds the road once, on awake, by copying each child of the template and stretching the copy
 * along x; the template itself is left unchanged.
 */
#include "game/track/road_segment.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void RoadSegment::reflect(platform::TypeBuilder<RoadSegment>& type) {
    type.name("VantorGame.RoadSegment")
        .field("length", &RoadSegment::length)
        .field("pieces", &RoadSegment::pieces);
}

void RoadSegment::awake() {
    // The segment stays without road in this case, and the log names its node.
    if (!pieces || length <= 0) {
        platform::Log::error("RoadSegment needs pieces and a length above 0: " + node()->path());
        return;
    }
    for (const platform::Node* piece : pieces->children()) {
        // Stretched before it goes live, so that its collider starts at its full size.
        platform::Node* copy = platform::Node::cloneDetached(*piece);
        copy->setName(piece->name());
        const platform::Vec3 at = copy->localPosition();
        const platform::Vec3 size = copy->localScale();
        // With a length of 20, a piece at x 0.5 and scale 1 goes to x 10 and scale 20.
        copy->setLocalPosition({at.x * length, at.y, at.z});
        copy->setLocalScale({size.x * length, size.y, size.z});
        copy->attach(node(), nullptr);
    }
}

}  // namespace VantorGame
