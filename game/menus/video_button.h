#pragma once
// A button that plays a rewarded video: greyed and not pressable while no video is ready,
// so that a press always shows one.

#include <string>

#include "game/menus/rewarded_video.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace VantorGame::Menus {

class VideoButton : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<VideoButton>& type);

    std::string placement = kRewardedVideoPlacement;

    void awake() override;
    void update() override;

private:
    platform::Ref<platform::Button> button_;
};

}  // namespace VantorGame::Menus
