/*
 * Carries a node from point to point round a closed path and draws that path as a line. The
 * position is blended between the points at lastIndex and nextIndex, with moveTime as the fraction
 * of the segment covered. start sets the indices up, Init builds the line and Respawn lets the
 * travel begin again.
 */
#include "game/track/moving_path_object.h"

#include <algorithm>

#include "game/race/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void MovingPathObject::start() {
    if (SceneManager* race = SceneManager::Instance.get()) race->AddLevelObjects(this);
    if (!objectToMove) objectToMove = node();
    if (pathPoints.empty()) {
        canMove = false;
        return;
    }
    if (startOnPoint1 && pathPoints[lastIndex]) {
        objectToMove->setPosition(pathPoints[lastIndex]->position());
    }
    // With a single point both indices stay 0, so the object is simply held there.
    if (pathPoints.size() > 1) nextIndex = 1;
}

void MovingPathObject::update() {
    if (!canMove || moveSpeed == 0 || pathPoints.empty() || !objectToMove) return;
    // At a speed of 0.5 a segment takes 2 seconds, whether it is short or long.
    moveTime += platform::Time::deltaTime() * moveSpeed;
    const platform::Node* from = pathPoints[lastIndex].get();
    const platform::Node* to = pathPoints[nextIndex].get();
    // If either end is missing, the object waits out the segment's time and the path then goes on.
    if (from != nullptr && to != nullptr) {
        // A long frame can take moveTime to 1.2; the clamp stops the object at the point.
        const float t = std::clamp(moveTime, 0.0f, 1.0f);
        objectToMove->setPosition(from->position() + (to->position() - from->position()) * t);
    }
    if (moveTime >= 1) {
        lastIndex = nextIndex;
        moveTime = 0;
        // With three points the targets run 1, 2, 0, 1.
        nextIndex = (nextIndex + 1) % static_cast<int>(pathPoints.size());
    }
}

void MovingPathObject::Init() {
    if (pathPoints.empty()) return;
    // The line is made once and reused, so a repeated Init only refreshes its settings and points.
    if (!line) {
        platform::Node* lineNode = platform::Node::create("Line " + node()->name());
        line = lineNode->addComponent<platform::LineRenderer>();
    }
    line->setSharedMaterial(lineMaterial);
    line->setPositionCount(static_cast<int>(pathPoints.size()));
    line->startWidth = 0.15f;
    line->endWidth = 0.15f;
    line->useWorldSpace = true;
    line->sortingOrder = -1;
    // Two points already share their only segment, so closing the line matters from three on.
    line->loop = pathPoints.size() > 2;
    for (std::size_t i = 0; i < pathPoints.size(); ++i) {
        if (pathPoints[i]) line->setPosition(static_cast<int>(i), pathPoints[i]->position());
    }
}

void MovingPathObject::Respawn() {
    // This also sets off an object whose canMove was false in the scene.
    if (pathPoints.size() > 1) canMove = true;
}

void MovingPathObject::reflect(platform::TypeBuilder<MovingPathObject>& type) {
    type.name("VantorGame.MovingPathObject")
        .base<VantorGameEngine::GameObjectBase>()
        .field("objectToMove", &MovingPathObject::objectToMove)
        .field("pathPoints", &MovingPathObject::pathPoints)
        .field("moveSpeed", &MovingPathObject::moveSpeed)
        .field("canMove", &MovingPathObject::canMove)
        .field("startOnPoint1", &MovingPathObject::startOnPoint1)
        .field("line", &MovingPathObject::line)
        .field("lineMaterial", &MovingPathObject::lineMaterial);
}

}  // namespace VantorGame
