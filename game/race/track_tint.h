#pragma once
// A set piece's own road: while it is enabled, the shared materials it names (the road's
// surface, rails, lane marks) take its colours, and they get their own back when it goes with
// its level scene. Every chunk copy draws with those materials, so the whole track changes.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace VantorGame {

struct MaterialTint {
    static void reflect(platform::TypeBuilder<MaterialTint>& type);

    std::shared_ptr<platform::Material> material;
    platform::Color color;
};

class TrackTint : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<TrackTint>& type);

    std::vector<MaterialTint> tints;

    void onEnable() override;
    void onDisable() override;

private:
    // Each material tinted, with the colour it had before.
    std::vector<MaterialTint> before_;
};

}  // namespace VantorGame
