#pragma once
// A level object that can travel along a path of points, drawn once as a line; the base of
// the colour targets and portals.

#include <memory>
#include <vector>

#include "framework/level/game_object_base.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"

namespace VantorGame {

class MovingPathObject : public VantorGameEngine::GameObjectBase {
public:
    static void reflect(platform::TypeBuilder<MovingPathObject>& type);

    // The node that travels; this object's own node when empty.
    platform::Ref<platform::Node> objectToMove;
    // Visited in order, then from the last straight back to the first.
    std::vector<platform::Ref<platform::Node>> pathPoints;
    // Path segments per second, whatever their length; 0 stops the object.
    float moveSpeed = 1;
    bool startOnPoint1 = false;
    std::shared_ptr<platform::Material> lineMaterial;

    void start() override;
    void Init() override;
    void Respawn() override;
    void update() override;

protected:
    int nextIndex = 0;
    int lastIndex = 0;
    bool canMove = true;
    float moveTime = 0;
    platform::Ref<platform::LineRenderer> line;
};

}  // namespace VantorGame
