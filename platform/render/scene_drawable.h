#pragma once
// Something other than a renderer that draws into the 3D scene of each camera, such as a
// world-space canvas. It is asked once per camera and decides itself whether the camera
// sees it.

#include <vector>

namespace platform {

class Camera;
class RenderQueue;

class SceneDrawable {
public:
    virtual void submit(RenderQueue& queue, const Camera& camera) = 0;

    // The registered drawables, in the order they were registered.
    static const std::vector<SceneDrawable*>& all();

protected:
    SceneDrawable() = default;
    ~SceneDrawable() = default;
    SceneDrawable(const SceneDrawable&) = default;
    SceneDrawable& operator=(const SceneDrawable&) = default;

    void registerDrawable();
    void unregisterDrawable();
};

}  // namespace platform
