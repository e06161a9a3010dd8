/*
 * Moves one alpha down and up between two bounds and writes it, with its colour, to whichever of
 * the image and the graphic is set. Starting and resetting settle the colour and alpha from which
 * the updates go on.
 */
#include "framework/tween/tween_alpha.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void TweenAlpha::TakeGraphicColour() {
    color = graphic->color;
    color.a = maxAlpha;
    graphic->color = color;
}

void TweenAlpha::start() {
    color.a = maxAlpha;
    // An image alone passes on its own alpha too, so the pulse begins there; a graphic then
    // replaces both colour and alpha.
    if (image) color = image->color;
    if (graphic) TakeGraphicColour();
}

void TweenAlpha::Reset() {
    currentLoop = 0;
    color.a = maxAlpha;
    if (image) image->color = color;
    if (graphic) TakeGraphicColour();
}

void TweenAlpha::update() {
    if (!isOn || StopWhenLoopsDone()) return;
    const float d = StepTime() * speed;
    if (alphaUp) {
        color.a += d;
        if (color.a >= maxAlpha) {
            color.a = maxAlpha;
            alphaUp = false;
            // Counted only at the top, so a cycle is a fall and a rise: with bounds 0 and 1 and
            // speed 1 it takes about two seconds.
            CountCycle();
        }
    } else {
        color.a -= d;
        if (color.a <= minAlpha) {
            color.a = minAlpha;
            alphaUp = true;
        }
    }
    if (image) image->color = color;
    if (graphic) graphic->color = color;
}

void TweenAlpha::reflect(platform::TypeBuilder<TweenAlpha>& type) {
    type.name("VantorGameEngine.TweenAlpha")
        .base<TweenBase>()
        .field("image", &TweenAlpha::image)
        .field("graphic", &TweenAlpha::graphic)
        .field("minAlpha", &TweenAlpha::minAlpha)
        .field("maxAlpha", &TweenAlpha::maxAlpha)
        .field("speed", &TweenAlpha::speed);
}

}  // namespace VantorGameEngine
