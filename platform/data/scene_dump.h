#pragma once
// A debug dump of a scene in the scene file format: nodes, transforms, components and their
// registered fields, references as paths. Reading the dump back builds the same values.

#include <string>

namespace platform {

class Scene;

// References to objects outside the scene (other than prefab templates) are written as null.
[[nodiscard]] std::string dumpScene(const Scene& scene);

}  // namespace platform
