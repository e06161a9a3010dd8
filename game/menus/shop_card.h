#pragma once
// One item of the shop: a window behind which the stage shows the item turning, its name, its
// price (greyed while the coins do not reach it) and a button that reads BUY, OWNED (a press
// wears it) or EQUIPPED.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class ShopMenu;

class ShopCard : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<ShopCard>& type);

    enum class State { ForSale, TooDear, Owned, Equipped };

    platform::Ref<platform::RectTransform> window;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Image> coinIcon;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> buttonImage;
    platform::Ref<platform::Text> buttonLabel;
    // The price and coin as they read, and greyed; the button's colour in each state.
    platform::Color priceColor;
    platform::Color greyedColor;
    platform::Color buyColor;
    platform::Color ownedColor;
    platform::Color equippedColor;

    // The card's item and the screen its button reports to.
    void Hold(ShopMenu* shop, std::string itemId, const std::string& name, int price);
    void Show(State state);
    [[nodiscard]] const std::string& ItemId() const { return itemId_; }
    [[nodiscard]] State Shown() const { return state_; }

    // Bound to the button.
    void Press();

private:
    platform::Ref<ShopMenu> shop_;
    std::string itemId_;
    int price_ = 0;
    State state_ = State::ForSale;
};

}  // namespace VantorGame::Menus
