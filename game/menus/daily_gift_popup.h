#pragma once
// The daily gift, offered over the main menu on the day's first start: the days of the streak
// with what each gives (those taken, today's, those to come), today's gift in large, and Claim.
// The back key closes it and leaves the gift for the next start of the day.

#include <memory>
#include <vector>

#include "framework/menu/popup.h"
#include "platform/data/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class DailyGiftPopup : public VantorGameEngine::Popup {
public:
    static void reflect(platform::TypeBuilder<DailyGiftPopup>& type);

    platform::Ref<platform::Text> dayText;
    // A gift of coins shows the coin and the amount; an item, its name alone.
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Node> rewardCoin;
    platform::Ref<platform::Text> itemText;
    // The row of days, and one day's box: an image with the labels "Day" and "Reward".
    platform::Ref<platform::RectTransform> days;
    std::shared_ptr<platform::Prefab> dayBox;
    float dayWidth = 130;
    platform::Color takenColor;
    platform::Color todayColor;
    platform::Color comingColor;
    platform::Ref<platform::Button> claimButton;

    void awake() override;
    void Enter() override;

    // Bound to the claim button: takes the gift, then closes.
    void Claim();

private:
    void ShowDays(int today);

    std::vector<platform::Ref<platform::Image>> boxes_;
};

}  // namespace VantorGame::Menus
