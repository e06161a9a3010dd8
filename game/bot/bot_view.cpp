/*
 * Gathers the live things on the track into flat records by walking the lists of enabled targets,
 * obstacles, portals and coins in turn. A caller's filter judges each record once its kind and box
 * are filled in, and what passes is kept. BotView::look filters for what is ahead and in the
 * picture, keeps the last look's records beside the new ones and pairs the two by id to measure
 * lateral speed. trackContents keeps everything and leaves the speeds at zero.
 */
#include "game/bot/bot_view.h"

#include <algorithm>
#include <functional>

#include "game/colours/change_color_portal.h"
#include "game/colours/point.h"
#include "game/track/coin.h"
#include "game/track/obstacle.h"
#include "game/track/track_volumes.h"
#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace VantorGame {

namespace {

// The projected z is a depth, compared strictly with the clip planes, while x and y run from 0 to
// 1 with the edges counted as inside. A point at (0.5, 1.2) is out however near it is.
bool insidePicture(const platform::Camera& camera,
                   const platform::Camera::ViewportProjection& toViewport, platform::Vec3 world) {
    const platform::Vec3 v = toViewport(world);
    return v.z > camera.nearClipPlane && v.z < camera.farClipPlane && v.x >= 0 && v.x <= 1 &&
           v.y >= 0 && v.y <= 1;
}

bool shows(const platform::Camera& camera, const platform::Camera::ViewportProjection& toViewport,
           platform::Vec3 center, platform::Vec3 extents) {
    // The centre goes first because one hit settles the answer and spares the eight corner
    // projections.
    if (insidePicture(camera, toViewport, center)) return true;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks the sign on one axis: corner 5, binary 101, is +x,
        // -y, +z.
        const platform::Vec3 p(center.x + ((corner & 1) != 0 ? extents.x : -extents.x),
                               center.y + ((corner & 2) != 0 ? extents.y : -extents.y),
                               center.z + ((corner & 4) != 0 ? extents.z : -extents.z));
        if (insidePicture(camera, toViewport, p)) return true;
    }
    return false;
}

// The path span starts as the single point at the centre, so a thing without a path keeps a span
// of no width and pathSpan can only widen it.
void place(SeenObject& o, const platform::Collider& volume) {
    const platform::Bounds b = volume.bounds();
    o.center = b.center;
    o.extents = b.extents;
    o.pathMinZ = o.pathMaxZ = o.center.z;
}

// The lateral span that a path mover's drawn line covers.
void pathSpan(const MovingPathObject& mover, SeenObject& object) {
    // The line is drawn through the points, relative to where the object started.
    const platform::Node* moved = mover.objectToMove ? mover.objectToMove.get() : mover.node();
    // The box's centre need not lie on the moved node, so the points are shifted by the
    // difference. With the centre at z 1.5 and the node at 1, points at -2 and 2 give a span from
    // -1.5 to 2.5.
    const float offset = object.center.z - moved->position().z;
    for (const auto& point : mover.pathPoints) {
        if (!point) continue;
        object.pathMinZ = std::min(object.pathMinZ, point->position().z + offset);
        object.pathMaxZ = std::max(object.pathMaxZ, point->position().z + offset);
    }
}

}  // namespace

bool cameraShows(const platform::Camera& camera, platform::Vec3 center, platform::Vec3 extents) {
    return shows(camera, camera.viewportProjection(), center, extents);
}

void collectTrackContents(std::vector<SeenObject>& into,
                          const std::function<bool(const SeenObject&)>& wanted) {
    // Clearing keeps the vector's capacity, which lets a caller reuse one vector without
    // allocating again.
    into.clear();
    // The lists the things keep of themselves, so that no scene is searched.
    for (const Point* point : platform::EnabledList<Point>::items()) {
        const platform::Collider* volume = liveVolume(point->volumes());
        // A target already broken is left out even while its volume is still live.
        if (volume == nullptr || point->isBroken()) continue;
        SeenObject o;
        o.id = point->instanceId();
        o.kind = point->isFinishBoard() ? SeenKind::Finish : SeenKind::Target;
        o.color = point->pointColor;
        o.changesColor = point->autoChangeColor;
        place(o, *volume);
        if (!wanted(o)) continue;
        pathSpan(*point, o);
        into.push_back(o);
    }
    for (const Obstacle* obstacle : platform::EnabledList<Obstacle>::items()) {
        // Each of its volumes stands for itself.
        for (const platform::Ref<platform::Collider>& ref : obstacle->volumes()) {
            const platform::Collider* volume = ref.get();
            if (volume == nullptr || !isLive(*volume)) continue;
            SeenObject o;
            // The id is the volume's, not the obstacle's: look pairs sightings by id, and volumes
            // sharing one would all be measured against the first of them.
            o.id = volume->instanceId();
            o.kind = obstacle->wall ? SeenKind::Wall : SeenKind::Hazard;
            place(o, *volume);
            if (wanted(o)) into.push_back(o);
        }
    }
    for (const ChangeColorPortal* portal : platform::EnabledList<ChangeColorPortal>::items()) {
        const platform::Collider* volume = liveVolume(portal->volumes());
        if (volume == nullptr) continue;
        SeenObject o;
        o.id = portal->instanceId();
        o.kind = SeenKind::Portal;
        o.color = portal->pointColor;
        place(o, *volume);
        if (!wanted(o)) continue;
        pathSpan(*portal, o);
        into.push_back(o);
    }
    for (const Coin* coin : platform::EnabledList<Coin>::items()) {
        const platform::Collider* volume = liveVolume(coin->volumes());
        if (volume == nullptr) continue;
        SeenObject o;
        o.id = coin->instanceId();
        o.kind = SeenKind::Coin;
        place(o, *volume);
        if (wanted(o)) into.push_back(o);
    }
}

std::vector<SeenObject> trackContents() {
    std::vector<SeenObject> things;
    collectTrackContents(things, [](const SeenObject&) { return true; });
    return things;
}

void BotView::look(const platform::Camera& camera, platform::Vec3 racer, float dt) {
    // Last frame's sightings give the motion of what is still in view.
    std::swap(objects_, previous_);
    // Fetched once per look and shared by all the box tests, since the camera does not change in
    // between.
    const platform::Camera::ViewportProjection toViewport = camera.viewportProjection();
    auto ahead = [&](const SeenObject& o) {
        // Only what lies ahead (the far side of the box past the racer) and in the picture.
        return o.center.x + o.extents.x >= racer.x &&
               shows(camera, toViewport, o.center, o.extents);
    };
    // Passed by reference, so that std::function holds only a small wrapper and does not copy the
    // lambda's captures to the heap.
    collectTrackContents(objects_, std::cref(ahead));
    // Without elapsed time there is nothing to divide by, so the speeds stay at zero.
    if (dt <= 0) return;
    for (SeenObject& o : objects_) {
        const auto last = std::find_if(previous_.begin(), previous_.end(),
                                       [&](const SeenObject& p) { return p.id == o.id; });
        // From z 1.0 to 1.2 in 0.02 seconds is a speed of 10. A thing absent from the last look
        // keeps 0.
        if (last != previous_.end()) o.lateralSpeed = (o.center.z - last->center.z) / dt;
    }
}

}  // namespace VantorGame
