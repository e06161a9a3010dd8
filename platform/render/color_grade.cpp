#include "platform/render/color_grade.h"

#include <cmath>

#include "platform/render/post_process_volume.h"

namespace platform {

ColorGrade ColorGrade::of(const PostProcessVolume& volume) {
    // c' = saturate(contrast * (exposure * filter * c - 0.5) + 0.5), where saturate mixes the
    // colour with its luminance: every step is affine, and so is the whole.
    const float exposure = std::exp2(volume.exposure);
    const float scale[3] = {volume.contrast * exposure * volume.colorFilter.r,
                            volume.contrast * exposure * volume.colorFilter.g,
                            volume.contrast * exposure * volume.colorFilter.b};
    const float luminance[3] = {0.2126f, 0.7152f, 0.0722f};
    const float s = volume.saturation;
    ColorGrade grade;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const float saturate = (row == column ? s : 0.0f) + (1 - s) * luminance[column];
            grade.matrix[column * 3 + row] = saturate * scale[column];
        }
    }
    // The contrast's offset is grey, which the saturation leaves as it is.
    const float grey = 0.5f * (1 - volume.contrast);
    grade.offset = {grey, grey, grey};
    grade.vignetteIntensity = volume.vignetteIntensity;
    grade.vignetteStart = 1 - volume.vignetteSmoothness - 0.3f;
    return grade;
}

Vec3 ColorGrade::apply(Vec3 c) const {
    const float* m = matrix;
    return Vec3{m[0] * c.x + m[3] * c.y + m[6] * c.z, m[1] * c.x + m[4] * c.y + m[7] * c.z,
                m[2] * c.x + m[5] * c.y + m[8] * c.z} +
           offset;
}

}  // namespace platform
