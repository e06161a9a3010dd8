#pragma once
// Rewrites a scene or prefab file in the form people review: the layout of scene_text.h, keys
// in a fixed order, component fields in declaration order, and nothing that holds its default
// (placements of prefab instances are compared with the prefab's root). Values are otherwise
// kept; numbers, colours and asset paths are written as the dump writes them.
//
// The file is read in full first, with every type and prefab it names, so a malformed file is
// refused with the reader's DataError and nothing is produced. Verbose files read as before:
// the reviewable form is only a way of writing the same document.

#include <string>

namespace platform {

// `file` names the file in messages. A document with "nodes" is a scene, else a prefab.
[[nodiscard]] std::string formatSceneFile(const std::string& text, const std::string& file);

}  // namespace platform
