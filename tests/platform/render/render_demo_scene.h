#pragma once
// A showcase of the renderer: a floating track under a gradient sky with targets in the
// game's five colours, a red block straight ahead of the camera, a portal with sparkles,
// coins, a bullet with a trail, a path line, confetti and a camera that drifts forward.
// Needs registerRenderTypes().

namespace platform {

class Scene;

void buildRenderDemo(Scene& scene);

}  // namespace platform
