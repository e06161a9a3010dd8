#pragma once
// The page between levels: level number, coin total, character choice, the settings drawer
// and Play.

#include "framework/menu/page.h"
#include "platform/anim/animator.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class MainMenu : public VantorGameEngine::Page {
public:
    static void reflect(platform::TypeBuilder<MainMenu>& type);

    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> coinsText;
    platform::Ref<platform::Animator> settings;

    void awake() override;
    void Enter() override;
    void BackTrigger() override;

    // The level and the coin total of the player's progress.
    void ShowProgress();

    void Play();
    void SwitchSettings();
    void SelectNextPlayer();
    void SelectPreviousPlayer();
};

}  // namespace VantorGame::Menus
