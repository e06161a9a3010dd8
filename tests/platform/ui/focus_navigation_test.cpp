/*
 * Checks how arrow keys, Tab, the pad and the stick move the focus between controls, and how a
 * pointer press takes it away. A KeysScreen passes its node and preferred controls to the
 * EventSystem on each update, and gives the focus up when disabled. The fixture puts four buttons
 * on such a screen; its press helpers simulate input and step the frames in which the screen
 * reacts. Results are read from the focused control's name and from click counters.
 */
#include "platform/ui/focus_navigation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// A screen that takes the keys while it is active, as the menu manager's panels do.
struct KeysScreen : Component {
    // Where the focus goes when this screen has none. A control that cannot take it is skipped for
    // a later one in the list.
    std::vector<Ref<Selectable>> preferred;
    void update() override {
        // Has to run each frame, because navigation happens only through this call. There may be
        // no current event system, hence the check.
        if (EventSystem* events = EventSystem::current()) events->navigate(*node(), preferred);
    }
    // Without this the focus would stay on a control of a screen that no longer handles the keys.
    void onDisable() override {
        if (EventSystem* events = EventSystem::current()) events->dropFocus(*node());
    }
};

// Four buttons in a cross on a screen of their own:
//          Top
//    Left       Right
//         Bottom
struct FocusTest : UiFixture {
    // The creation order Top, Left, Right, Bottom matters: Tab follows it. The buttons map sorts
    // by name and serves only for lookup.
    FocusTest() {
        harness.app().addSystem(std::make_unique<InputSystem>());
        screen = makeScreen("Screen");
        for (const auto& [name, at] :
             std::vector<std::pair<std::string, Vec2>>{{"Top", {0, 300}},
                                                       {"Left", {-300, 0}},
                                                       {"Right", {300, 0}},
                                                       {"Bottom", {0, -300}}}) {
            buttons[name] = button(name, screen->node(), at);
        }
        // Bottom is created last, so a test can tell the preferred control from simply the first
        // one.
        screen->preferred = {buttons["Bottom"]};
    }

    KeysScreen* makeScreen(const char* name) {
        Node* node = Node::create(name, canvasNode);
        node->addComponent<RectTransform>()->stretchToParent();
        return node->addComponent<KeysScreen>();
    }

    Button* button(const std::string& name, Node* parent, Vec2 at) {
        Image* img = image(name.c_str(), parent, {200, 100}, at);
        auto* b = img->node()->addComponent<Button>();
        // The name is captured by copy, since the parameter is a reference that may not outlive
        // this call. A counter comes into being with its first click, so an empty map means that
        // nothing was pressed.
        b->onClick.addListener([this, name] { ++clicks[name]; });
        return b;
    }

    void press(KeyCode key) {
        Input::simulateKeyPress(key);
        harness.step(2);
    }
    // The button is held for one frame and released for another, so two calls in a row count as
    // two presses.
    void press(PadButton button) {
        Input::simulateButtonDown(button);
        harness.step();
        Input::simulateButtonUp(button);
        harness.step();
    }

    [[nodiscard]] std::string focusName() const {
        const Selectable* focused = events->focused();
        return focused != nullptr ? focused->node()->name() : "";
    }

    KeysScreen* screen = nullptr;
    std::map<std::string, Button*> buttons;
    std::map<std::string, int> clicks;
};

TEST_F(FocusTest, TheFirstMoveShowsTheFocusWhereTheScreenPrefersAndTheNextGoTheNearestThatWay) {
    harness.step();
    EXPECT_EQ(focusName(), "") << "no focus until the keys are used";
    struct Step {
        const char* how;
        std::function<void()> act;
        const char* focus;
    };
    // The steps run in order, each starting from the focus the previous one left. The first up
    // arrow only reveals the focus on Bottom. The second goes from (0, -300) to Top, 600 away but
    // straight up, although Left and Right are nearer at about 424 on the diagonal.
    const std::vector<Step> steps{
        {"up arrow, first", [&] { press(KeyCode::UpArrow); }, "Bottom"},
        {"up arrow", [&] { press(KeyCode::UpArrow); }, "Top"},
        {"left arrow", [&] { press(KeyCode::LeftArrow); }, "Left"},
        {"left arrow, nothing further", [&] { press(KeyCode::LeftArrow); }, "Left"},
        {"d-pad right", [&] { press(PadButton::DpadRight); }, "Right"},
        {"d-pad down", [&] { press(PadButton::DpadDown); }, "Bottom"},
        {"stick pushed left",
         [&] {
             Input::simulateAxis(PadAxis::LeftX, -0.9f);
             harness.step(3);  // held over: one move
             // The stick rests for a frame, so the push that follows counts as a new move and not
             // as the old one still held.
             Input::simulateAxis(PadAxis::LeftX, 0);
             harness.step();
         },
         "Left"},
        {"stick pushed up",
         [&] {
             Input::simulateAxis(PadAxis::LeftY, 0.7f);
             harness.step();
             Input::simulateAxis(PadAxis::LeftY, 0);
             harness.step();
         },
         "Top"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(focusName(), step.focus) << step.how;
    }
    // The frame is drawn on the focused control alone; Left had it one step earlier and must have
    // lost it.
    EXPECT_TRUE(buttons["Top"]->targetGraphic->focusFrame());
    EXPECT_FALSE(buttons["Left"]->targetGraphic->focusFrame());
    EXPECT_EQ(events->currentSelectedGameObject(), buttons["Top"]->node());
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusTest, TabGoesThroughTheControlsInTheirOrderAndRoundToTheFirst) {
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        press(KeyCode::Tab);
        seen.push_back(focusName());
    }
    // The first Tab reveals the preferred Bottom. As Bottom is also the last in order, the next
    // Tab wraps round to Top.
    EXPECT_EQ(seen, (std::vector<std::string>{"Bottom", "Top", "Left", "Right", "Bottom"}));
}

TEST_F(FocusTest, EnterSpaceAndPadAPressTheFocusedControlOrElseThePreferredOne) {
    press(KeyCode::Return);
    EXPECT_EQ(clicks["Bottom"], 1) << "nothing focused yet: the preferred control";
    EXPECT_EQ(focusName(), "Bottom");
    press(KeyCode::UpArrow);
    press(KeyCode::Space);
    EXPECT_EQ(clicks["Top"], 1);
    press(PadButton::A);
    EXPECT_EQ(clicks["Top"], 2);

    // Placed at (0, -600), straight below Bottom, so two down arrows lead from Top through Bottom
    // to the toggle.
    auto* toggle =
        image("Check", screen->node(), {100, 100}, {0, -600})->node()->addComponent<Toggle>();
    press(KeyCode::DownArrow);
    press(KeyCode::DownArrow);
    ASSERT_EQ(focusName(), "Check");
    press(KeyCode::Return);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(FocusTest, ControlsThatCannotTakeTheFocusArePassedOver) {
    // Four controls drop out in different ways: not interactable, scaled to zero height, inactive,
    // and placed outside the screen.
    buttons["Top"]->interactable = false;
    buttons["Left"]->node()->setLocalScale({1, 0, 1});  // a drawer folded shut
    buttons["Right"]->node()->setActive(false);
    Button* away = button("Away", screen->node(), {2000, 0});  // off the screen
    ASSERT_NE(away, nullptr);
    press(KeyCode::Tab);
    press(KeyCode::Tab);
    EXPECT_EQ(focusName(), "Bottom") << "the only one left";
    press(KeyCode::UpArrow);
    EXPECT_EQ(focusName(), "Bottom");
}

TEST_F(FocusTest, APointerPressHidesTheFocusAndHandsNewScreensBackToThePointer) {
    KeysScreen* other = makeScreen("Other");
    Button* alone = button("Alone", other->node(), {0, 0});
    other->preferred = {alone};
    // Disabled until its turn, so that two screens do not both navigate in the same frame.
    other->setEnabled(false);

    // This key press also puts the event system in a state where the next screen shows its focus
    // unasked. The click further down ends that state.
    press(KeyCode::UpArrow);
    ASSERT_EQ(focusName(), "Bottom");
    screen->setEnabled(false);
    EXPECT_EQ(focusName(), "") << "the screen took its focus with it";
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    other->setEnabled(true);
    harness.step();
    EXPECT_EQ(focusName(), "Alone") << "the keys work the menus: a new screen shows it at once";

    click(screenCentreOf(alone->node()));
    EXPECT_EQ(focusName(), "");
    EXPECT_EQ(clicks["Alone"], 1);
    other->setEnabled(false);
    screen->setEnabled(true);
    harness.step(2);
    EXPECT_EQ(focusName(), "") << "after the pointer, a new screen waits for the keys";
}

TEST_F(FocusTest, WhenTheFocusedControlGoesTheFocusMovesToThePreferredOneOrWaitsForIt) {
    Button* later = button("Later", screen->node(), {0, -600});
    // Inactive for now, so once Bottom is disabled neither preferred control can take the focus.
    later->node()->setActive(false);
    screen->preferred = {buttons["Bottom"], later};
    press(KeyCode::Return);
    ASSERT_EQ(focusName(), "Bottom");
    buttons["Bottom"]->setInteractable(false);  // pressed once, as Collect is
    harness.step();
    EXPECT_EQ(focusName(), "") << "Top, Left and Right are not preferred: it waits";
    later->node()->setActive(true);
    harness.step();
    EXPECT_EQ(focusName(), "Later");
}

}  // namespace
}  // namespace platform
