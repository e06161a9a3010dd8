#pragma once
// The page after the finish line: advances the level, shows the coins, the multiplier and,
// after a race with rivals, the player's place (a first place adds a bonus to the level's
// coins), pays the coins out with flying coins, and offers a video for the level's coins
// once more.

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
    // Shown after a race with rivals: the place ("2nd PLACE") and a first place's bonus.
    platform::Ref<platform::Node> placeRow;
    platform::Ref<platform::Text> place;
    platform::Ref<platform::Text> placeBonus;
    VantorGameEngine::AudioClipAttribute coinsSfx;

    void awake() override;
    void Enter() override;
    void BackTrigger() override;

    void Collect();
    void CollectMoreCoins();
    void QuitToMain();
    void OnRetryWithAds(platform::ShowResult result);
    platform::Task CollectAnimation();

private:
    // The player's place, and a first place's bonus added to the level's coins.
    void ShowPlace();
};

}  // namespace VantorGame::Menus
