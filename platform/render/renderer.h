#pragma once
// Base of everything that draws: its material and its place in the list the renderer walks.
// The shared material may be used by many renderers; material() is this renderer's own
// copy, made on first access, so changing it changes no other renderer.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/render_queue.h"

namespace platform {

class Camera;

class Renderer : public Component {
public:
    static void reflect(TypeBuilder<Renderer>& type);

    int sortingOrder = 0;

    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const {
        return sharedMaterial_;
    }
    // Replaces the shared material and drops this renderer's own copy.
    void setSharedMaterial(std::shared_ptr<Material> material);
    Material& material();
    // Makes `material` this renderer's own material, as it is (no copy).
    void setMaterial(std::shared_ptr<Material> material) { ownMaterial_ = std::move(material); }
    // The material drawn: the own copy when there is one, else the shared one, else white.
    [[nodiscard]] const Material& drawnMaterial() const;

    // Enabled renderers on active nodes, in the order they were enabled.
    static const std::vector<Renderer*>& allRenderers();

    virtual void submit(RenderQueue& queue) const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Material> sharedMaterial_;
    std::shared_ptr<Material> ownMaterial_;
};

}  // namespace platform
