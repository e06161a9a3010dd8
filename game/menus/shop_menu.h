#pragma once
// The shop, a page of its own reached from the main menu and left with Back: a grid of cards,
// the runners' or the trails', each showing its item turning behind its window with its price
// and a button to buy it, wear it, or see that it is worn; the coin total at the top.

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/audio_clip_attribute.h"
#include "framework/menu/page.h"
#include "game/menus/shop_card.h"
#include "game/menus/shop_stage.h"
#include "game/shop/shop_catalogue.h"
#include "platform/data/prefab.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class ShopMenu : public VantorGameEngine::Page {
public:
    static void reflect(platform::TypeBuilder<ShopMenu>& type);

    platform::Ref<platform::Text> coinsText;
    // The cards stand in rows from its top.
    platform::Ref<platform::RectTransform> grid;
    // The tabs, coloured to show which list is open.
    platform::Ref<platform::Image> runnersTab;
    platform::Ref<platform::Image> trailsTab;
    platform::Color tabOnColor;
    platform::Color tabOffColor;
    // One item's card, the stage the items show on, and the bullet that shows a trail.
    std::shared_ptr<platform::Prefab> card;
    std::shared_ptr<platform::Prefab> stage;
    std::shared_ptr<platform::Prefab> trailBall;
    int columns = 3;
    // From one card's centre to the next.
    platform::Vec2 cardSpacing{345, 495};
    // Runners turn this many degrees a second, this much larger than on the track.
    float turnSpeed = 60;
    float figureScale = 1.2f;
    VantorGameEngine::AudioClipAttribute buySfx;

    void awake() override;
    void Enter() override;
    void AnimationClosedStarted() override;
    void Leave() override;

    void ShowRunners();
    void ShowTrails();
    // A card's button: buys the item, or wears it when it is owned.
    void Press(ShopCard& pressed);

    [[nodiscard]] ShopCard* CardOf(const std::string& itemId) const;

private:
    void Build();
    void Refresh();
    void ShowList(bool runners);
    platform::Node* AddList(const char* name, const std::vector<ShopItem>& items, bool runners);

    std::vector<platform::Ref<ShopCard>> cards_;
    platform::Ref<platform::Node> runnerList_;
    platform::Ref<platform::Node> trailList_;
    platform::Ref<ShopStage> stage_;
};

}  // namespace VantorGame::Menus
