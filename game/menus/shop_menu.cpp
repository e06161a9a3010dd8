/*
 * Keeps a card for each catalogue item, with a figure or a looping ball on a separate stage behind
 * it. The first Enter builds these, and every Enter runs Refresh, which sets the cards from what
 * the shop manager reports as worn, owned or affordable. A card's button comes back to Press,
 * which changes the shop manager's state and refreshes again, so the manager stays the one source
 * of truth. Both lists exist side by side and the tabs switch which is active; the stage follows
 * by watching the card windows.
 */
#include "game/menus/shop_menu.h"

#include "framework/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/menus/figure.h"
#include "game/menus/trail_showcase.h"
#include "game/shop/shop_manager.h"
#include "platform/core/layer_names.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {
namespace {

// A runner stands with its feet at its root, a little over two units tall.
constexpr float kRunnerHeight = 2.25f;

}  // namespace

void ShopMenu::awake() {
    nameID = "ShopMenu";
    Page::awake();
}

void ShopMenu::Enter() {
    Page::Enter();
    // Cards serve as the sign that the page is built, so later visits reuse them and their
    // showcases.
    if (cards_.empty()) Build();
    if (stage_) stage_->node()->setActive(true);
    Refresh();
    ShopManager::Instance()->MarkSeen();
}

// The stage draws over the screen beneath at full strength: it leaves as the page starts to
// fade, not once it has faded.
void ShopMenu::AnimationClosedStarted() {
    Page::AnimationClosedStarted();
    if (stage_) stage_->node()->setActive(false);
}

void ShopMenu::Leave() {
    Page::Leave();
    // Hides the stage again here, so it is off after leaving even if the closing animation did not
    // start.
    if (stage_) stage_->node()->setActive(false);
    ShopManager::Instance()->MarkSeen();
}

void ShopMenu::Build() {
    // Without these no card can be made; cards_ stays empty, so the next Enter tries again and
    // logs again.
    if (!card || !grid) {
        platform::Log::error("ShopMenu has no card or grid");
        return;
    }
    // The stage comes before the lists, because AddList parents the showcases to it and reads its
    // camera. Without a stage the cards still work, with nothing behind their windows.
    if (stage) {
        platform::Node* stageNode = stage->instantiate();
        stageNode->setName("Shop Stage");
        // The stage is not a child of this page, so it has to be kept through scene loads
        // separately, or the cards would lose their showcases.
        platform::Scenes::dontDestroyOnLoad(stageNode);
        stage_ = stageNode->getComponent<ShopStage>();
    }
    const ShopCatalogue& catalogue = ShopManager::Instance()->Catalogue();
    runnerList_ = AddList("Runners", catalogue.runners, true);
    trailList_ = AddList("Trails", catalogue.trails, false);
    // Runs only when building, so a reopened shop shows the tab that was last open.
    ShowList(true);
}

platform::Node* ShopMenu::AddList(const char* name, const std::vector<ShopItem>& items,
                                  bool runners) {
    platform::Node* list = platform::Node::create(name, grid->node());
    list->addComponent<platform::RectTransform>()->stretchToParent();
    // Empty when the project has no such layer; the showcases are then made without one being set.
    const std::optional<int> layer = platform::LayerNames::instance().find(ShopStage::kLayerName);
    // Runners face the stage's camera, and the trails loop across its view.
    const platform::Quat facing =
        stage_ && stage_->view ? stage_->view->node()->rotation() : platform::Quat{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ShopItem& item = items[i];
        platform::Node* copy = card->instantiate(list);
        copy->setName(item.id);
        auto* rect = copy->getComponent<platform::RectTransform>();
        // Items fill rows from left to right, and columns must be at least 1. With 3 columns, item
        // 4 lands in column 1 of row 1.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        if (rect != nullptr) {
            // Anchored to the middle of the list's top edge, so x is measured from the centre and
            // y runs downwards. With 3 columns and a spacing of 345 by 495 the columns stand at
            // -345, 0 and 345, and the rows at -247.5, -742.5 and so on.
            rect->anchorMin = rect->anchorMax = {0.5f, 1};
            rect->setAnchoredPosition(
                {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) *
                     cardSpacing.x,
                 -(static_cast<float>(row) + 0.5f) * cardSpacing.y});
        }
        auto* shown = copy->getComponent<ShopCard>();
        if (shown == nullptr) continue;
        shown->Hold(this, item.id, item.name, item.price);
        // Recorded before the stage is considered, so a card without a showcase is still refreshed
        // and can be pressed.
        cards_.emplace_back(shown);
        if (!stage_ || !shown->window) continue;
        if (runners) {
            platform::Node* figure = MakeFigure(*item.prefab, stage_->node(), layer);
            // Half a turn about the vertical makes the runner look back at the camera instead of
            // away from it.
            figure->setRotation(facing * platform::Quat::euler(0, 180, 0));
            figure->setLocalScale(figure->localScale() * figureScale);
            // The root is at the feet, so the figure is lowered by half its scaled height to
            // centre it in the window: 2.25 * 1.2 * 0.5 = 1.35 units at the default scale.
            stage_->Hold(shown->window.get(), figure, {0, -kRunnerHeight * figureScale * 0.5f, 0},
                         turnSpeed);
        } else if (trailBall) {
            platform::Node* loop = platform::Node::create(item.id, stage_->node());
            if (layer) loop->setLayer(*layer);
            loop->setRotation(facing);
            auto* showcase = loop->addComponent<TrailShowcase>();
            // Spreads the balls around their circles so that they do not move in step: items 0, 1
            // and 2 start at 0, 0.37 and 0.74 of a turn. Later items pass a whole turn, which the
            // showcase wraps.
            showcase->startTurn = 0.37f * static_cast<float>(i);
            showcase->Show(*trailBall, item.prefab);
            // No offset and no turning, since the ball circles the loop's own centre and moves by
            // itself.
            stage_->Hold(shown->window.get(), loop, {}, 0);
        }
    }
    return list;
}

void ShopMenu::ShowRunners() { ShowList(true); }

void ShopMenu::ShowTrails() { ShowList(false); }

void ShopMenu::ShowList(bool runners) {
    // Hiding a list also hides its showcases, because the stage shows one only while its window is
    // active in the hierarchy.
    if (runnerList_) runnerList_->setActive(runners);
    if (trailList_) trailList_->setActive(!runners);
    if (runnersTab) runnersTab->color = runners ? tabOnColor : tabOffColor;
    if (trailsTab) trailsTab->color = runners ? tabOffColor : tabOnColor;
}

void ShopMenu::Refresh() {
    ShopManager& shop = *ShopManager::Instance();
    if (coinsText) coinsText->setText(std::to_string(GameManager::Instance()->saveDatas().coins));
    const ShopItem* runner = shop.WornRunner();
    const ShopItem* trail = shop.WornTrail();
    for (const auto& shown : cards_) {
        const ShopItem* item = shop.Catalogue().find(shown->ItemId());
        if (item == nullptr) continue;
        // Compares addresses, so the worn items must point at the same catalogue entries that find
        // returns. This test comes before Owns, or a worn item that is also owned would read
        // OWNED.
        if (item == runner || item == trail) {
            shown->Show(ShopCard::State::Equipped);
        } else if (shop.Owns(*item)) {
            shown->Show(ShopCard::State::Owned);
        } else {
            shown->Show(shop.CanAfford(*item) ? ShopCard::State::ForSale
                                              : ShopCard::State::TooDear);
        }
    }
}

void ShopMenu::Press(ShopCard& pressed) {
    // Presses are dropped while the page is not ready.
    if (!isReady) return;
    ShopManager& shop = *ShopManager::Instance();
    const ShopItem* item = shop.Catalogue().find(pressed.ItemId());
    if (item == nullptr) return;
    // An owned item is worn, never bought again; the catalogue tells which of the two slots it
    // belongs to.
    if (shop.Owns(*item)) {
        if (shop.Catalogue().isRunner(*item)) {
            shop.WearRunner(item->id);
        } else {
            shop.WearTrail(item->id);
        }
    } else if (shop.Buy(item->id) == ShopManager::Purchase::Bought) {
        VantorGameEngine::SoundManager::Instance()->PlaySound(&buySfx);
        shop.MarkSeen();
    }
    // Refreshes all cards, not just the pressed one: wearing an item takes EQUIPPED off another,
    // and spending coins can put others out of reach. With 500 coins, buying at 300 leaves 200, so
    // an unowned item at 250 turns to TooDear.
    Refresh();
}

// Gives null when no card holds the id, which is also the case before the first Enter.
ShopCard* ShopMenu::CardOf(const std::string& itemId) const {
    for (const auto& shown : cards_) {
        if (shown && shown->ItemId() == itemId) return shown.get();
    }
    return nullptr;
}

void ShopMenu::reflect(platform::TypeBuilder<ShopMenu>& type) {
    type.name("VantorGame.Menus.ShopMenu")
        .base<Page>()
        .field("coinsText", &ShopMenu::coinsText)
        .field("grid", &ShopMenu::grid)
        .field("runnersTab", &ShopMenu::runnersTab)
        .field("trailsTab", &ShopMenu::trailsTab)
        .field("tabOnColor", &ShopMenu::tabOnColor)
        .field("tabOffColor", &ShopMenu::tabOffColor)
        .field("card", &ShopMenu::card)
        .field("stage", &ShopMenu::stage)
        .field("trailBall", &ShopMenu::trailBall)
        .field("columns", &ShopMenu::columns, 3)
        .field("cardSpacing", &ShopMenu::cardSpacing, platform::Vec2{345, 495})
        .field("turnSpeed", &ShopMenu::turnSpeed, 60.0f)
        .field("figureScale", &ShopMenu::figureScale, 1.2f)
        .field("buySfx", &ShopMenu::buySfx)
        .operation("ShowRunners", &ShopMenu::ShowRunners)
        .operation("ShowTrails", &ShopMenu::ShowTrails);
}

}  // namespace VantorGame::Menus
