#pragma once
// A rectangle of colour, or a texture tinted by the colour; Filled shows only the part of it
// that the fill amount says (a progress bar, a radial timer).

#include <memory>

#include "platform/core/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image_fill.h"

namespace platform {

class Texture;

enum class ImageType { Simple, Filled };

void reflect(TypeBuilder<ImageType>& type);

class Image : public Graphic {
public:
    static void reflect(TypeBuilder<Image>& type);

    std::shared_ptr<Texture> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;

    void setFillAmount(float amount) { fillAmount = clamp01(amount); }

    void populate(UiGeometry& out, Color multiply) const override;
};

}  // namespace platform
