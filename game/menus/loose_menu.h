#pragma once
// The popup after a death: a rewarded video continues the race, Retry returns to the main
// menu.

#include "framework/menu/popup.h"
#include "platform/services/ads_service.h"

namespace VantorGame::Menus {

class LooseMenu : public VantorGameEngine::Popup {
public:
    void awake() override;
    void BackTrigger() override;

    void RetryWithAds();
    void Retry();
    void OnRetryWithAds(platform::ShowResult result);
};

}  // namespace VantorGame::Menus
