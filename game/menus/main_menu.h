#pragma once
// The page between levels: level number, coin total, character choice (the runner chosen, its
// name, and its trail looping around it), the settings drawer, the shop with its badge for
// something new to afford, and Play. On the first showing of a run it offers the daily gift
// when one is due and the player, not the bot, is at the controls.

#include <memory>

#include "framework/menu/page.h"
#include "platform/anim/animator.h"
#include "platform/data/prefab.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class TrailShowcase;

class MainMenu : public VantorGameEngine::Page {
public:
    static void reflect(platform::TypeBuilder<MainMenu>& type);

    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> coinsText;
    platform::Ref<platform::Animator> settings;
    // Under the runner: its name, and the trail its bullets wear.
    platform::Ref<platform::Text> runnerName;
    platform::Ref<platform::Text> trailName;
    // "NEW" on the shop's button.
    platform::Ref<platform::Node> shopBadge;
    // The bullet that loops around the runner with the trail worn; none shows no trail.
    std::shared_ptr<platform::Prefab> trailBall;
    // From the runner's feet to the middle of the loop.
    platform::Vec3 trailAround{-0.6f, 1.2f, 0};
    float trailRadius = 1.3f;

    void awake() override;
    void Enter() override;
    void Leave() override;
    void update() override;
    void AnimationOpenEnded() override;
    void BackTrigger() override;

    // The level and the coin total of the player's progress, the runner and trail worn and
    // the shop's badge.
    void ShowProgress();

    void Play();
    void SwitchSettings();
    void SelectNextPlayer();
    void SelectPreviousPlayer();
    void OpenShop();

private:
    void ShowTrail();

    platform::Ref<TrailShowcase> trail_;
    bool giftOffered_ = false;
};

}  // namespace VantorGame::Menus
