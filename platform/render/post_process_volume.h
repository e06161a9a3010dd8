#pragma once
// The finished picture's look: colour grading (exposure, contrast, saturation, a colour
// filter) and a vignette, as a pass over the picture would give them. The renderer applies the
// first enabled one, in every shader of the scene (see ColorGrade).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class PostProcessVolume : public Component {
public:
    static void reflect(TypeBuilder<PostProcessVolume>& type);

    float exposure = 0;  // in stops
    float contrast = 1.05f;
    float saturation = 1.1f;
    Color colorFilter;
    float vignetteIntensity = 0.3f;
    float vignetteSmoothness = 0.45f;

    // The first enabled volume on an active node, or none.
    static PostProcessVolume* active();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
