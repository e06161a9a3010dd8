#pragma once
// A post-process volume's look as the renderer applies it: exposure, colour filter, contrast
// and saturation fold into one matrix and offset on the colour, and the vignette darkens
// towards the picture's corners. Every shader of the scene applies it to what it draws.

#include "platform/core/math.h"

namespace platform {

class PostProcessVolume;

struct ColorGrade {
    float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // column by column, as GL takes a mat3
    Vec3 offset;
    float vignetteIntensity = 0;
    float vignetteStart = 0;  // the distance from the centre, corners at 1, where it begins

    // Leaves colours as they are.
    static ColorGrade none() { return {}; }
    static ColorGrade of(const PostProcessVolume& volume);

    // The colour graded, before the vignette and the clamp to 0..1.
    [[nodiscard]] Vec3 apply(Vec3 color) const;
};

}  // namespace platform
