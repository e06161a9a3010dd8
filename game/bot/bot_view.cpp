#include "game/bot/bot_view.h"

#include <algorithm>
#include <functional>

#include "game/colours/change_color_portal.h"
#include "game/colours/finish.h"
#include "game/track/coin.h"
#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace VantorGame {

namespace {

bool insidePicture(const platform::Camera& camera, platform::Vec3 world) {
    const platform::Vec3 v = camera.worldToViewportPoint(world);
    return v.z > camera.nearClipPlane && v.z < camera.farClipPlane && v.x >= 0 && v.x <= 1 &&
           v.y >= 0 && v.y <= 1;
}

struct Sighting {
    const platform::Component* owner;
    SeenObject object;
};

// The thing a collider belongs to, as the bot would name it, or nothing to look at.
bool classify(const platform::Collider& collider, Sighting& out) {
    const platform::Node* node = collider.node();
    const platform::Bounds b = collider.bounds();
    out.object.center = b.center;
    out.object.extents = b.extents;
    if (node->compareTag("Point")) {
        if (const Point* point = node->getComponentInParent<Point>()) {
            if (!point->enabled() || point->isBroken()) return false;
            out.owner = point;
            out.object.kind =
                dynamic_cast<const Finish*>(point) != nullptr ? SeenKind::Finish : SeenKind::Target;
            out.object.color = point->pointColor;
            out.object.changesColor = point->autoChangeColor;
            return true;
        }
        out.owner = &collider;
        out.object.kind = SeenKind::Hazard;
        return true;
    }
    if (node->compareTag("Floor")) {
        out.owner = &collider;
        out.object.kind = SeenKind::Wall;
        return true;
    }
    if (const auto* portal = node->getComponent<ChangeColorPortal>()) {
        out.owner = portal;
        out.object.kind = SeenKind::Portal;
        out.object.color = portal->pointColor;
        return true;
    }
    if (const auto* coin = node->getComponent<Coin>(); coin != nullptr && coin->enabled()) {
        out.owner = coin;
        out.object.kind = SeenKind::Coin;
        return true;
    }
    return false;
}

// The lateral span that a path mover's drawn line covers.
void pathSpan(const Sighting& s, SeenObject& object) {
    object.pathMinZ = object.pathMaxZ = object.center.z;
    const auto* mover = dynamic_cast<const MovingPathObject*>(s.owner);
    if (mover == nullptr) return;
    // The line is drawn through the points, relative to where the object started.
    const platform::Node* moved = mover->objectToMove ? mover->objectToMove.get() : mover->node();
    const float offset = object.center.z - moved->position().z;
    for (const auto& point : mover->pathPoints) {
        if (!point) continue;
        object.pathMinZ = std::min(object.pathMinZ, point->position().z + offset);
        object.pathMaxZ = std::max(object.pathMaxZ, point->position().z + offset);
    }
}

}  // namespace

bool cameraShows(const platform::Camera& camera, platform::Vec3 center, platform::Vec3 extents) {
    if (insidePicture(camera, center)) return true;
    for (int corner = 0; corner < 8; ++corner) {
        const platform::Vec3 p(center.x + ((corner & 1) != 0 ? extents.x : -extents.x),
                               center.y + ((corner & 2) != 0 ? extents.y : -extents.y),
                               center.z + ((corner & 4) != 0 ? extents.z : -extents.z));
        if (insidePicture(camera, p)) return true;
    }
    return false;
}

void collectTrackContents(std::vector<SeenObject>& into,
                          const std::function<bool(const SeenObject&)>& wanted) {
    into.clear();
    auto visit = [&](const platform::Component& c) {
        const auto* collider = dynamic_cast<const platform::Collider*>(&c);
        if (collider == nullptr || !collider->enabled()) return false;
        Sighting s{};
        if (!classify(*collider, s)) return false;
        s.object.id = s.owner->instanceId();
        // A target's several volumes count once.
        if (std::any_of(into.begin(), into.end(),
                        [&](const SeenObject& o) { return o.id == s.object.id; })) {
            return false;
        }
        if (!wanted(s.object)) return false;
        pathSpan(s, s.object);
        into.push_back(s.object);
        return false;
    };
    // By reference: a walk per frame must not copy its visitor to the heap.
    platform::findFirstComponent(std::cref(visit));
}

std::vector<SeenObject> trackContents() {
    std::vector<SeenObject> things;
    collectTrackContents(things, [](const SeenObject&) { return true; });
    return things;
}

void BotView::look(const platform::Camera& camera, platform::Vec3 racer, float dt) {
    // Last frame's sightings give the motion of what is still in view.
    std::swap(objects_, previous_);
    auto ahead = [&](const SeenObject& o) {
        // Only what lies ahead (the far side of the box past the racer) and in the picture.
        return o.center.x + o.extents.x >= racer.x && cameraShows(camera, o.center, o.extents);
    };
    collectTrackContents(objects_, std::cref(ahead));
    if (dt <= 0) return;
    for (SeenObject& o : objects_) {
        const auto last = std::find_if(previous_.begin(), previous_.end(),
                                       [&](const SeenObject& p) { return p.id == o.id; });
        if (last != previous_.end()) o.lateralSpeed = (o.center.z - last->center.z) / dt;
    }
}

}  // namespace VantorGame
