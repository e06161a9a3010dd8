#pragma once
// The popup after a death: a line on what killed the racer, a rewarded video that continues
// the race, and Retry, which returns to the main menu.

#include "framework/menu/popup.h"
#include "platform/services/ads_service.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class LooseMenu : public VantorGameEngine::Popup {
public:
    static void reflect(platform::TypeBuilder<LooseMenu>& type);

    // Under the title: why the racer died, in the player's words.
    platform::Ref<platform::Text> causeText;

    void awake() override;
    void Enter() override;
    void BackTrigger() override;

    void RetryWithAds();
    void Retry();
    void OnRetryWithAds(platform::ShowResult result);
};

}  // namespace VantorGame::Menus
