#pragma once
// The page after the finish line: advances the level, shows the coins and the multiplier,
// pays the coins out with flying coins, and offers a video for the level's coins once more.

#include "framework/audio/audio_clip_attribute.h"
#include "framework/menu/page.h"
#include "platform/core/node.h"
#include "platform/core/task.h"
#include "platform/services/ads_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class EndLevelMenu : public VantorGameEngine::Page {
public:
    static void reflect(platform::TypeBuilder<EndLevelMenu>& type);

    platform::Ref<platform::Text> coins;
    platform::Ref<platform::Text> coinsCollected;
    platform::Ref<platform::Text> score;
    platform::Ref<platform::Button> buttonCollect;
    platform::Ref<platform::Button> buttonNext;
    platform::Ref<platform::Node> gotoCoins;
    VantorGameEngine::AudioClipAttribute coinsSfx;

    void awake() override;
    void Enter() override;
    void BackTrigger() override;

    void Collect();
    void CollectMoreCoins();
    void QuitToMain();
    void OnRetryWithAds(platform::ShowResult result);
    platform::Task CollectAnimation();
};

}  // namespace VantorGame::Menus
