/*
 * Passes the portal's colour on to whatever enters its trigger, by sending "ChangeColor" to the
 * node, so it needs no knowledge of the racer or bullet classes. Enabling gathers the portal's
 * volumes and lists it; disabling takes it off the list. The look is painted once, in start, so
 * pointColor must hold its final value by then.
 */
#include "game/colours/change_color_portal.h"

#include "framework/audio/sound_manager.h"
#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void ChangeColorPortal::onEnable() {
    // Gathered before the portal is listed, so whoever finds it in the list finds its volumes
    // filled.
    collectVolumes(*node(), volumes_);
    platform::EnabledList<ChangeColorPortal>::add(this);
}

void ChangeColorPortal::onDisable() { platform::EnabledList<ChangeColorPortal>::remove(this); }

void ChangeColorPortal::start() {
    MovingPathObject::start();
    InitColor();
}

void ChangeColorPortal::InitColor() {
    if (!meshRenderer) return;
    // The index of a system is the colour value it stands for. RED (1) plays system 1 and stops 0
    // and 2; VIOLET (3) and GREY (4) match none, so all three are stopped.
    for (std::size_t i = 0; i < particleSystems.size() && i < 3; ++i) {
        if (!particleSystems[i]) continue;
        if (static_cast<int>(i) == pointColor) {
            particleSystems[i]->play();
        } else {
            particleSystems[i]->stop();
        }
    }
    const std::shared_ptr<platform::Material>& shown = pointColor == Point::RED    ? redMaterial
                                                       : pointColor == Point::BLUE ? violetMaterial
                                                                                   : yellowMaterial;
    meshRenderer->setMaterial(shown);
    if (windowMeshRenderer) windowMeshRenderer->setMaterial(shown);
}

void ChangeColorPortal::onTriggerEnter(platform::Collider& other) {
    platform::Node* passing = other.node();
    if (passing->compareTag("Player")) {
        passing->sendMessage("ChangeColor", pointColor);
        VantorGameEngine::SoundManager::Instance()->PlaySound(&sfx);
    } else if (passing->compareTag("Rival") || passing->compareTag("Bullet")) {
        passing->sendMessage("ChangeColor", pointColor);
    }
}

void ChangeColorPortal::reflect(platform::TypeBuilder<ChangeColorPortal>& type) {
    type.name("VantorGame.ChangeColorPortal")
        .base<MovingPathObject>()
        .field("yellowMaterial", &ChangeColorPortal::yellowMaterial)
        .field("redMaterial", &ChangeColorPortal::redMaterial)
        .field("violetMaterial", &ChangeColorPortal::violetMaterial)
        .field("meshRenderer", &ChangeColorPortal::meshRenderer)
        .field("windowMeshRenderer", &ChangeColorPortal::windowMeshRenderer)
        .field("pointColor", &ChangeColorPortal::pointColor)
        .field("sfx", &ChangeColorPortal::sfx)
        .field("particleSystems", &ChangeColorPortal::particleSystems);
}

}  // namespace VantorGame
