/*
 * Builds the video panel once in awake, then mirrors the ads simulator onto it in update.
 * simulatorOnScreen is the one test for a running video: update shows or hides the panel by it,
 * and the close button asks it again at the click. Only the child panel is switched on and off,
 * never the node that holds this component, so update keeps running and notices the next video.
 */
#include "platform/ui/ads_video_screen.h"

#include <cmath>
#include <string>

#include "platform/core/application.h"
#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/services/ads_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

// Null covers three cases at once: no application, no simulator, or a simulator with nothing
// showing. Callers need only one check.
AdsSimulator* simulatorOnScreen() {
    Application* app = Application::current();
    if (app == nullptr) return nullptr;
    auto* simulator = app->system<AdsSimulator>();
    return simulator != nullptr && simulator->isShowing() ? simulator : nullptr;
}

RectTransform* element(const char* name, Node* parent, Vec2 size, Vec2 position) {
    Node* node = Node::create(name, parent);
    auto* rt = node->addComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return rt;
}

}  // namespace

AdsVideoScreen* AdsVideoScreen::install() {
    // A screen that already exists is returned, so repeated calls do not stack panels.
    if (auto* existing = findFirstObjectOfType<AdsVideoScreen>()) return existing;
    Node* node = Node::create("Ads Video Screen");
    Scenes::dontDestroyOnLoad(node);
    return node->addComponent<AdsVideoScreen>();
}

void AdsVideoScreen::awake() {
    // Clicks need an event system; the game's scenes bring their own, a bare one may not.
    if (findFirstObjectOfType<EventSystem>() == nullptr) node()->addComponent<EventSystem>();

    Node* panel = Node::create("Panel", node());
    panel_ = panel;
    auto* canvas = panel->addComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Opaque: a video covers the game, which must not show through.
    auto* backdrop = element("Backdrop", panel, {1080, 1920}, {});
    backdrop->stretchToParent();
    backdrop->node()->addComponent<Image>()->color = Color{0.05f, 0.05f, 0.08f, 1};

    auto* title = element("Title", panel, {900, 120}, {0, 300})->node()->addComponent<Text>();
    title->text = "<b>Rewarded video</b>";
    title->fontSize = 64;
    auto* countdown = element("Countdown", panel, {900, 200}, {0, 0})->node()->addComponent<Text>();
    countdown->fontSize = 120;
    countdown_ = countdown;

    RectTransform* closeRect = element("Close", panel, {420, 140}, {0, -500});
    closeRect->node()->addComponent<Image>()->color = Color{0.18f, 0.5f, 0.93f, 1};
    auto* label = element("Label", closeRect->node(), {420, 140}, {})->node()->addComponent<Text>();
    label->text = "<b>CLOSE</b>";
    label->fontSize = 56;
    label->raycastTarget = false;
    auto* close = closeRect->node()->addComponent<Button>();
    // The simulator is looked up at the click instead of captured, so no old pointer is kept and a
    // click after the video's end does nothing.
    close->onClick.addListener([] {
        if (AdsSimulator* simulator = simulatorOnScreen()) simulator->close();
    });
    close_ = close;
    panel->setActive(false);
}

void AdsVideoScreen::update() {
    AdsSimulator* simulator = simulatorOnScreen();
    if (!panel_) return;
    EventSystem* events = EventSystem::current();
    // The panel is touched only when the state changes. Hiding it also drops the focus, so the
    // selection does not stay on an unseen button and the next video counts as a new screen for
    // navigate.
    if (panel_->activeSelf() != (simulator != nullptr)) {
        panel_->setActive(simulator != nullptr);
        if (simulator == nullptr && events != nullptr) events->dropFocus(*panel_);
    }
    if (simulator == nullptr) return;
    // Rounded up: 4.2 seconds left shows 5, and 0 appears only once no time is left.
    const int seconds = static_cast<int>(std::ceil(simulator->secondsLeft()));
    countdown_->text = std::to_string(seconds);
    // Done before navigate, so the keys meet the button in this frame's state.
    close_->node()->setActive(simulator->closeAvailable());
    // The screen's one control: the keys and pads close the video with it.
    if (events != nullptr) events->navigate(*panel_);
}

bool AdsVideoScreen::isShown() const { return panel_ && panel_->activeInHierarchy(); }

}  // namespace platform
