/*
 * Holds two material slots for each renderer, one shared and one its own, and chooses between them
 * when drawing. Enabling and disabling keep the object in the list that allRenderers returns.
 */
#include "platform/render/renderer.h"

#include "platform/core/enabled_list.h"
#include "platform/core/type_registry.h"

namespace platform {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_.reset();
}

Material& Renderer::material() {
    // The copy is made once, so later edits to the shared material do not reach it.
    if (!ownMaterial_) {
        ownMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                       : std::make_shared<Material>();
        ownMaterial_->name += " (Instance)";
    }
    return *ownMaterial_;
}

const Material& Renderer::drawnMaterial() const {
    // Static, so the returned reference stays valid after the call.
    static const Material kWhite;
    if (ownMaterial_) return *ownMaterial_;
    return sharedMaterial_ ? *sharedMaterial_ : kWhite;
}

const std::vector<Renderer*>& Renderer::allRenderers() { return EnabledList<Renderer>::items(); }

void Renderer::onEnable() { EnabledList<Renderer>::add(this); }

void Renderer::onDisable() { EnabledList<Renderer>::remove(this); }

void Renderer::reflect(TypeBuilder<Renderer>& type) {
    type.name("platform.Renderer")
        .field("sharedMaterial", &Renderer::sharedMaterial_)
        .field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace platform
