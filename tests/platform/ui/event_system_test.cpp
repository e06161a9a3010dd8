/*
 * Places elements on the fixture's canvas, sends them pointer events and checks which one reacts,
 * through click counters, the selected object and recorded drags. Most tests inject events
 * straight into the event system and check at once, without a frame step; the touch test goes
 * through the input and needs steps. Element sizes and offsets are in canvas units, injected
 * points in pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "ui_fixture.h"

namespace platform {
namespace {

struct EventSystemTest : UiFixture {
    // The listener keeps a reference to the counter, so the counter must live as long as the
    // button can be clicked.
    Button* button(const char* name, Node* parent, Vec2 at, int& clicks) {
        Image* img = image(name, parent, {200, 100}, at);
        auto* b = img->node()->addComponent<Button>();
        b->onClick.addListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(EventSystemTest, ClickAtTheButtonCentreRunsItsActionsOnceAndSelectsIt) {
    int clicks = 0;
    Button* b = button("Play", canvasNode, {100, -200}, clicks);
    const Vec2 centre = screenCentreOf(b->node());
    EXPECT_FLOAT_EQ(centre.x, kWidth / 2.0f + 50);  // canvas units are half a pixel here
    EXPECT_FLOAT_EQ(centre.y, kHeight / 2.0f - 100);

    click(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), b->node());

    // At scale 0.5 these 60 pixels are 120 canvas units, beyond the button's edge. A press that
    // hits nothing also clears the selection.
    click(centre + Vec2{60, 0});  // 110 units right of centre: outside the 100-unit half width
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, AGroupAboveTheButtonDecidesWhetherThePointerReachesIt) {
    struct Case {
        bool overlayBlocks;
        int expectedClicks;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        int clicks = 0;
        Button* b = button("Play", canvasNode, {}, clicks);
        Image* overlay = image("Overlay", canvasNode, {1080, 1920});  // a later sibling: on top
        // Being fully transparent does not let the pointer through; only blocksRaycasts decides
        // that.
        overlay->color = {0, 0, 0, 0};
        overlay->node()->addComponent<CanvasGroup>()->blocksRaycasts = c.overlayBlocks;

        click(screenCentreOf(b->node()));
        EXPECT_EQ(clicks, c.expectedClicks) << "overlay blocks: " << c.overlayBlocks;
        // The button refers to this round's counter, so it must go before the counter does. The
        // overlay goes too, to leave the canvas empty for the next round.
        Object::destroyImmediate(b->node());
        Object::destroyImmediate(overlay->node());
    }
}

TEST_F(EventSystemTest, ANonInteractableButtonOrGroupIgnoresClicks) {
    int clicks = 0;
    Node* panel = Node::create("Panel", canvasNode);
    panel->addComponent<RectTransform>()->stretchToParent();
    auto* group = panel->addComponent<CanvasGroup>();
    Button* b = button("Play", panel, {}, clicks);
    const Vec2 centre = screenCentreOf(b->node());

    b->interactable = false;
    click(centre);
    EXPECT_EQ(clicks, 0);
    // A press on a disabled button does not select it either.
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    b->interactable = true;
    // The button's own flag is on again here, so the click is refused because of the group on its
    // parent: both must be interactable.
    group->interactable = false;
    click(centre);
    EXPECT_EQ(clicks, 0);

    group->interactable = true;
    click(centre);
    EXPECT_EQ(clicks, 1);
}

// A sees only the press and B only the release. A click needs both on the same element, and the
// sum of zero shows that neither button ran.
TEST_F(EventSystemTest, ReleasingOverAnotherElementIsNoClick) {
    int first = 0, second = 0;
    Button* a = button("A", canvasNode, {0, 300}, first);
    Button* b = button("B", canvasNode, {0, -300}, second);
    events->injectPointer(PointerAction::Down, screenCentreOf(a->node()));
    events->injectPointer(PointerAction::Up, screenCentreOf(b->node()));
    EXPECT_EQ(first + second, 0);
}

TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderIsOnTop) {
    int below = 0, above = 0;
    Node* topCanvas = Node::create("Top");
    topCanvas->addComponent<Canvas>()->sortingOrder = 5;
    button("Above", topCanvas, {}, above);
    button("Below", canvasNode, {}, below);  // created later, but its canvas sorts lower
    // Both buttons sit in the middle of their canvases, so this one point lies on both and the
    // sorting order has to decide.
    click({kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
}

// Keeps the events in two parallel lists: seen[i] is the kind of event whose copied data is
// data[i].
struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> seen;
    std::vector<PointerEventData> data;
    void onBeginDrag(const PointerEventData& e) override { record("begin", e); }
    void onDrag(const PointerEventData& e) override { record("drag", e); }
    void onEndDrag(const PointerEventData& e) override { record("end", e); }
    void record(const char* what, const PointerEventData& e) {
        seen.emplace_back(what);
        data.push_back(e);
    }
};

TEST_F(EventSystemTest, ADragPastTheThresholdReachesTheNearestAncestorThatHandlesIt) {
    Image* list = image("List", canvasNode, {800, 300});
    auto* recorder = list->node()->addComponent<DragRecorder>();
    // This child has an image to hit but no drag handler, so the drag has to climb to the list.
    image("Item", list->node(), {100, 100});  // the pointer lands on the child
    int clicks = 0;
    list->node()->addComponent<Button>()->onClick.addListener([&] { ++clicks; });

    const Vec2 start = screenCentreOf(list->node());
    events->injectPointer(PointerAction::Down, start);
    events->injectPointer(PointerAction::Move, start + Vec2{5, 0});  // under the threshold
    EXPECT_TRUE(recorder->seen.empty());
    // The first move past the threshold yields two events, begin and drag, both at 30 pixels. The
    // next move is therefore data[2], with a delta of (60 - 30, 5 - 0) = (30, 5).
    events->injectPointer(PointerAction::Move, start + Vec2{30, 0});
    events->injectPointer(PointerAction::Move, start + Vec2{60, 5});
    events->injectPointer(PointerAction::Up, start + Vec2{60, 5});

    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(recorder->data[0].position, start + Vec2(30, 0));
    EXPECT_EQ(recorder->data[0].pressPosition, start);
    EXPECT_EQ(recorder->data[2].position, start + Vec2(60, 5));
    EXPECT_EQ(recorder->data[2].delta, Vec2(30, 5));
    // The list is 400 pixels wide, so the release 60 pixels from its centre is still on the
    // button. It is the drag that cancels the click, not the place of the release.
    EXPECT_EQ(clicks, 0) << "a drag is no click";
}

TEST_F(EventSystemTest, TouchesFromTheInputReachTheButton) {
    harness.app().addSystem(std::make_unique<InputSystem>());
    int clicks = 0;
    Button* b = button("Play", canvasNode, {}, clicks);
    const Vec2 centre = screenCentreOf(b->node());
    Input::simulateTouch(0, centre, TouchPhase::Began);
    // Each touch phase gets its own frame, so the press is handled before the release arrives.
    harness.step();
    Input::simulateTouch(0, centre, TouchPhase::Ended);
    harness.step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TogglesInAGroupKeepOneOnAndReportTheirValue) {
    auto* group = Node::create("Dots", canvasNode)->addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        // The centres are at -200, 0 and 200 with a width of 100, so no two toggles overlap and a
        // click hits just one.
        Image* img = image("Dot", canvasNode, {100, 100}, {static_cast<float>(i * 200 - 200), 0});
        auto* t = img->node()->addComponent<Toggle>();
        t->setGroup(group);
        t->onValueChanged.addListener([&changes, i](bool on) { changes.emplace_back(i, on); });
        toggles.push_back(t);
    }
    // Gives the group a known start with the first toggle on; the reports this causes are then
    // dropped, so that only the click's remain.
    toggles[0]->setIsOn(true);
    changes.clear();

    click(screenCentreOf(toggles[2]->node()));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The order matters too: the toggle that goes off reports before the one that goes on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));

    click(screenCentreOf(toggles[2]->node()));  // the group does not allow all off
    EXPECT_TRUE(toggles[2]->isOn());
}

}  // namespace
}  // namespace platform
