#pragma once
// An alpha that pulses between two values, written to an image and a graphic each frame.

#include "framework/tween/tween_base.h"
#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace VantorGameEngine {

class TweenAlpha : public TweenBase {
public:
    static void reflect(platform::TypeBuilder<TweenAlpha>& type);

    platform::Ref<platform::Image> image;
    platform::Ref<platform::Graphic> graphic;
    float minAlpha = 0;
    float maxAlpha = 1;
    // Alpha change per second.
    float speed = 1;

    // Back to full alpha and cycle 0; direction and switch stay.
    void Reset() override;
    void start() override;
    void update() override;

protected:
    bool alphaUp = false;
    platform::Color color;

private:
    // The graphic's colour at full alpha becomes the tween's and the graphic's.
    void TakeGraphicColour();
};

}  // namespace VantorGameEngine
