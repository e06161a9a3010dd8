#include "game/menus/video_button.h"

#include "platform/core/application.h"
#include "platform/core/type_registry.h"
#include "platform/services/ads_service.h"

namespace VantorGame::Menus {

void VideoButton::awake() { button_ = getComponent<platform::Button>(); }

// Asked of the service itself: the ads wrapper logs every question, and this one is asked
// every frame.
void VideoButton::update() {
    if (!button_) return;
    const platform::AdsService& ads = platform::AdsService::of(*platform::Application::current());
    button_->setInteractable(ads.isReady(placement) && !ads.isShowing());
}

void VideoButton::reflect(platform::TypeBuilder<VideoButton>& type) {
    type.name("VantorGame.Menus.VideoButton").field("placement", &VideoButton::placement);
}

}  // namespace VantorGame::Menus
