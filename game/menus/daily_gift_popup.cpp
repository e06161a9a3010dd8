/*
 * Shows the gift the shop manager reports as due and takes it on Claim. Enter fetches the offer,
 * fills the large gift and passes the day to ShowDays, which builds the row of boxes once and
 * recolours it at each showing. Claim takes the gift through the shop manager, then hides the
 * popup with a callback that redraws the main menu's progress.
 */
#include "game/menus/daily_gift_popup.h"

#include "framework/menu/menu_manager.h"
#include "game/menus/main_menu.h"
#include "game/shop/shop_manager.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {
namespace {

// A runner keeps its bare name and other items get the suffix, so a trail named "FIRE" reads "FIRE
// TRAIL".
std::string itemName(const ShopItem& item) {
    return ShopManager::Instance()->Catalogue().isRunner(item) ? item.name : item.name + " TRAIL";
}

// A missing node or a node without a text is passed over, so a box prefab may leave out either
// label.
void setLabel(platform::Node& box, const char* path, const std::string& text) {
    if (platform::Node* node = box.find(path)) {
        if (auto* label = node->getComponent<platform::Text>()) label->setText(text);
    }
}

}  // namespace

void DailyGiftPopup::awake() {
    // Must match the name that MainMenu passes to ShowPopup.
    nameID = "DailyGiftPopup";
    Popup::awake();
}

void DailyGiftPopup::Enter() {
    Popup::Enter();
    const auto offer = ShopManager::Instance()->GiftDue();
    // Without an offer the button goes dead and Enter stops below, leaving the labels as they
    // were.
    if (claimButton) claimButton->setInteractable(offer.has_value());
    if (!offer) return;
    if (dayText) dayText->setText("DAY " + std::to_string(offer->day));
    const bool item = offer->item != nullptr;
    if (rewardText) {
        rewardText->node()->setActive(!item);
        rewardText->setText("+" + std::to_string(offer->coins));
    }
    if (rewardCoin) rewardCoin->setActive(!item);
    if (itemText) {
        itemText->node()->setActive(item);
        if (item) itemText->setText(itemName(*offer->item));
    }
    ShowDays(offer->day);
}

void DailyGiftPopup::ShowDays(int today) {
    const std::vector<DailyGift>& gifts = ShopManager::Instance()->Catalogue().dailyGifts;
    // Later showings reuse the boxes; as long as the prefab or the row is missing, none are built.
    if (boxes_.empty() && dayBox && days) {
        // Centres the row on its parent: with 7 gifts and a width of 130 the first box sits at -6
        // * 130 / 2 = -390 and the last at +390.
        const float first = -static_cast<float>(gifts.size() - 1) * dayWidth * 0.5f;
        for (std::size_t i = 0; i < gifts.size(); ++i) {
            platform::Node* box = dayBox->instantiate(days->node());
            if (auto* rect = box->getComponent<platform::RectTransform>())
                rect->setAnchoredPosition({first + static_cast<float>(i) * dayWidth, 0});
            setLabel(*box, "Day", std::to_string(i + 1));
            const DailyGift& gift = gifts[i];
            setLabel(*box, "Reward", gift.items.empty() ? std::to_string(gift.coins) : "GIFT");
            // A box without an image still takes a slot, so that an index in boxes_ stays the day
            // minus one.
            boxes_.emplace_back(box->getComponent<platform::Image>());
        }
    }
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (!boxes_[i]) continue;
        const int day = static_cast<int>(i) + 1;
        // With today at 3, boxes 1 and 2 get takenColor, box 3 todayColor and the later ones
        // comingColor.
        boxes_[i]->color = day < today ? takenColor : day == today ? todayColor : comingColor;
    }
}

void DailyGiftPopup::Claim() {
    if (!isReady) return;
    // When nothing could be taken, the popup stays open and the button stays as it is.
    if (!ShopManager::Instance()->TakeGift()) return;
    if (claimButton) claimButton->setInteractable(false);
    VantorGameEngine::MenuManager* menus = VantorGameEngine::MenuManager::Instance();
    // The callback captures the manager and not the popup. The cast gives null when the main menu
    // is not there, and then nothing is redrawn.
    menus->HidePopup(this, false, [menus] {
        if (auto* mainMenu = dynamic_cast<MainMenu*>(menus->GetMenu("MainMenu")))
            mainMenu->ShowProgress();
    });
}

void DailyGiftPopup::reflect(platform::TypeBuilder<DailyGiftPopup>& type) {
    // The default of dayWidth repeats the one in the header; change both together.
    type.name("VantorGame.Menus.DailyGiftPopup")
        .base<Popup>()
        .field("dayText", &DailyGiftPopup::dayText)
        .field("rewardText", &DailyGiftPopup::rewardText)
        .field("rewardCoin", &DailyGiftPopup::rewardCoin)
        .field("itemText", &DailyGiftPopup::itemText)
        .field("days", &DailyGiftPopup::days)
        .field("dayBox", &DailyGiftPopup::dayBox)
        .field("dayWidth", &DailyGiftPopup::dayWidth, 130.0f)
        .field("takenColor", &DailyGiftPopup::takenColor)
        .field("todayColor", &DailyGiftPopup::todayColor)
        .field("comingColor", &DailyGiftPopup::comingColor)
        .field("claimButton", &DailyGiftPopup::claimButton)
        .operation("Claim", &DailyGiftPopup::Claim);
}

}  // namespace VantorGame::Menus
