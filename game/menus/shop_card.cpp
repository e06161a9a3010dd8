/*
 * Displays one shop item and passes its button presses on. The shop page calls Hold once to give
 * the card its item, then Show whenever the item's standing changes. The card decides nothing
 * about buying or wearing: Press hands the card itself to the page, which looks the item up by its
 * id.
 */
#include "game/menus/shop_card.h"

#include "game/menus/shop_menu.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void ShopCard::Hold(ShopMenu* shop, std::string itemId, const std::string& name, int price) {
    shop_ = shop;
    itemId_ = std::move(itemId);
    price_ = price;
    if (nameText) nameText->setText(name);
    // A price of 0 reads FREE, and 250 would read "250".
    if (priceText) priceText->setText(price == 0 ? "FREE" : std::to_string(price));
}

// Sets every visible part on each call, so the states can follow one another in any order.
void ShopCard::Show(State state) {
    state_ = state;
    const bool dear = state == State::TooDear;
    if (priceText) priceText->color = dear ? greyedColor : priceColor;
    if (coinIcon) coinIcon->setTint(dear ? greyedColor : platform::Color{});
    // Only TooDear disables the button; an equipped item's button still takes presses.
    if (button) button->setInteractable(!dear);
    // ForSale and TooDear share the last branch, so an item out of reach keeps the buy colour and
    // the BUY label.
    if (buttonImage) {
        buttonImage->color = state == State::Equipped ? equippedColor
                             : state == State::Owned  ? ownedColor
                                                      : buyColor;
    }
    if (buttonLabel) {
        buttonLabel->setText(state == State::Equipped ? "EQUIPPED"
                             : state == State::Owned  ? "OWNED"
                                                      : "BUY");
    }
}

void ShopCard::Press() {
    // A card that has not been given a shop through Hold ignores the press.
    if (shop_) shop_->Press(*this);
}

void ShopCard::reflect(platform::TypeBuilder<ShopCard>& type) {
    type.name("VantorGame.Menus.ShopCard")
        .field("window", &ShopCard::window)
        .field("nameText", &ShopCard::nameText)
        .field("priceText", &ShopCard::priceText)
        .field("coinIcon", &ShopCard::coinIcon)
        .field("button", &ShopCard::button)
        .field("buttonImage", &ShopCard::buttonImage)
        .field("buttonLabel", &ShopCard::buttonLabel)
        .field("priceColor", &ShopCard::priceColor)
        .field("greyedColor", &ShopCard::greyedColor)
        .field("buyColor", &ShopCard::buyColor)
        .field("ownedColor", &ShopCard::ownedColor)
        .field("equippedColor", &ShopCard::equippedColor)
        .operation("Press", &ShopCard::Press);
}

}  // namespace VantorGame::Menus
