#pragma once
// The page shown during a race: level numbers, coin counter, finish multiplier, fever and
// level-progress bars, the player's place among the rivals, the start countdown, the
// tutorial hints and the pause button.

#include "framework/audio/audio_clip_attribute.h"
#include "framework/menu/page.h"
#include "platform/core/node.h"
#include "platform/core/task.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class HeaderInGame : public VantorGameEngine::Page {
public:
    static void reflect(platform::TypeBuilder<HeaderInGame>& type);

    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> nextLevel;
    platform::Ref<platform::Text> nbGoldsText;
    platform::Ref<platform::Text> currentScore;
    platform::Ref<platform::Image> fillFever;
    platform::Ref<platform::Image> fillLevel;
    platform::Ref<platform::Node> tuto;
    platform::Ref<platform::Node> tutoMove;
    platform::Ref<platform::Node> tutoShoot;
    platform::Ref<platform::Node> moveHand;
    float moveSpeed = 1;
    platform::Ref<platform::Text> startChrono;
    // The race manager writes the player's place here ("1st"), and hides its row without
    // rivals.
    platform::Ref<platform::Node> placeRow;
    platform::Ref<platform::Text> playerPosition;
    VantorGameEngine::AudioClipAttribute feverSfx;

    void awake() override;
    void Enter() override;
    void update() override;
    void BackTrigger() override;

    void Pause();
    void FeverBonus();
    // A coin picked up on the track flies from where the race camera shows it to the counter.
    void FlyPickedCoin(platform::Vec3 trackPosition);
    // Five coins fly from the fever bar to the coin counter.
    platform::Task CollectAnimation();

private:
    float moveDirection = 1;
};

}  // namespace VantorGame::Menus
