#pragma once
// Registers the render components ("platform.Camera", "platform.MeshRenderer", ...) with
// their fields, and the asset loaders for meshes (primitive names), materials (JSON files)
// and textures (PNG files). Calling it again does nothing.

namespace platform {

void registerRenderTypes();

}  // namespace platform
