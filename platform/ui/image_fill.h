#pragma once
// The part of an image's rectangle that a fill amount shows.

#include <vector>

#include "platform/core/reflect.h"
#include "platform/ui/ui_geometry.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial360 };

void reflect(TypeBuilder<FillMethod>& type);

// Where the fill starts. Horizontal: Left, Right; vertical: Bottom, Top; radial: the edge
// the sweep starts from.
enum class FillOrigin { Bottom, Right, Top, Left };

void reflect(TypeBuilder<FillOrigin>& type);

struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    FillOrigin origin = FillOrigin::Bottom;
    float amount = 1;  // 0..1
    bool clockwise = true;
};

// Triangles covering the filled part of `rect`, the texture's `uv` rectangle spread over the
// whole rectangle so the picture does not stretch as it fills.
void appendFilled(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color color,
                  const FillSettings& fill);

}  // namespace platform
