#pragma once
// A stretch of road `length` units long from where its node stands along +x: copies of the
// pieces of a template laid out for a length of one (the surface on the layer "Ground", lane
// marks, rails), stretched along x when the segment comes to life. A chunk names its length;
// the road's look stays in one file (prefabs/road.json).

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace VantorGame {

class RoadSegment : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<RoadSegment>& type);

    float length = 0;
    // A template whose children, unrotated, span x from 0 to 1.
    platform::Ref<platform::Node> pieces;

    void awake() override;
};

}  // namespace VantorGame
