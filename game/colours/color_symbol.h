#pragma once
// Colour is never the only cue: shows the symbol of the current colour (yellow circle, red
// triangle, blue square, violet diamond, grey cross) on the faces of a target, a
// portal's window or a racer's back, following the colour as it changes.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace VantorGame {

class Point;
class ChangeColorPortal;
class ControlPlayer;

class ColorSymbol : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<ColorSymbol>& type);

    // The colour followed: the target's, else the portal's, else the racer's.
    platform::Ref<Point> point;
    platform::Ref<ChangeColorPortal> portal;
    platform::Ref<ControlPlayer> racer;
    // Symbol material per colour value.
    std::vector<std::shared_ptr<platform::Material>> symbolMaterials;
    std::vector<platform::Ref<platform::Renderer>> renderers;

    void lateUpdate() override;

private:
    int shown_ = -1;
    bool visible_ = true;
};

}  // namespace VantorGame
