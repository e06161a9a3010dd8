/*
 * Exercises a slider that moves a row of items to snap positions by buttons, dots, drags and a
 * timer. Each test builds its scene as JSON text, loads it through the menu fixture and then steps
 * frames until the slider stops moving. Listeners record the index at the start of each move and
 * count the moves that have settled, while the container's x position shows where the slide ended.
 * Drags are injected as pointer events spread over frames, so both their length and their speed
 * matter.
 */
#include "framework/menu/clamp_slider.h"

#include "menu_fixture.h"
#include "platform/core/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/toggle.h"

namespace VantorGameEngine {
namespace {

constexpr int kItems = 5;
constexpr float kItemWidth = 700;
constexpr float kSpacing = 10;

// Returns one component as JSON, anchored to the centre of the parent, so x and y are offsets from
// there.
std::string rect(float x, float y, float width, float height) {
    return R"({"type": "platform.RectTransform", "fields": {"anchorMin": [0.5, 0.5],
        "anchorMax": [0.5, 0.5], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" +
           std::to_string(width) + ", " + std::to_string(height) + "]}}";
}

// Five items 700 pixels apart and one dot per item; the slider fills the middle of the screen.
std::string sliderScene(const std::string& fields) {
    std::string items;
    std::string dots;
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        items += std::string(i ? "," : "") + R"({"name": "Item)" + n + R"(", "components": [)" +
                 rect(kItemWidth * static_cast<float>(i), 0, 600, 400) + "]}";
        // Each dot's toggle calls SelectWithToggle on the slider, so a dot changed by code raises
        // the same event as one changed by a player.
        dots += std::string(i ? "," : "") + R"({"name": "Dot)" + n + R"(", "components": [)" +
                rect(60.0f * static_cast<float>(i), 0, 50, 50) +
                R"(, {"type": "platform.Image"}, {"type": "platform.Toggle", "fields": {
                "group": {"node": "UI/Slider/Dots"}, "onValueChanged": [{"target":
                {"node": "UI/Slider"}, "operation": "SelectWithToggle"}]}}]})";
    }
    // The result is a comma-separated run of root nodes without enclosing brackets, so a caller
    // can put further nodes in front of it. Extra slider fields go in after spacing, with a comma
    // only if there are some.
    return R"({"name": "EventSystem", "components": [{"type": "platform.EventSystem"}]},
        {"name": "UI", "components": [{"type": "platform.Canvas"}], "children": [
        {"name": "Slider", "components": [)" +
           rect(0, 0, 1080, 500) + R"(, {"type": "platform.Image"},
            {"type": "VantorGameEngine.ClampSlider", "fields": {"listContainer": {"node":
            "UI/Slider/Items", "component": "platform.RectTransform"}, "navDots": {"node":
            "UI/Slider/Dots"}, "spacing": 10)" +
           (fields.empty() ? "" : ", " + fields) + R"(}}], "children": [
            {"name": "Items", "components": [)" +
           rect(0, 0, 600, 400) + R"(], "children": [)" + items + R"(]},
            {"name": "Dots", "components": [)" +
           rect(0, -600, 400, 50) + R"(, {"type": "platform.ToggleGroup"}], "children": [)" + dots +
           "]}]}]}";
}

// The container moves left as the index grows, by item width plus spacing: item 2 is at -(700 +
// 10) * 2 = -1420.
float snap(int index) { return -(kItemWidth + kSpacing) * static_cast<float>(index); }

class ClampSliderTest : public MenuTest {
protected:
    // The listeners are added after the scene has loaded, so a move that starts during loading is
    // not recorded. Call this before node(), which needs the scene pointer set here.
    ClampSlider& slider(const std::string& fields = "") {
        load(sliderScene(fields));
        scene = platform::Scenes::byName("TestScene");
        ClampSlider* s = node("UI/Slider")->getComponent<ClampSlider>();
        s->beforeSliderMove.addListener([this, s] { moves.push_back(s->currentIndex()); });
        s->sliderClamped.addListener([this] { ++clamped; });
        return *s;
    }
    platform::Node* node(const std::string& path) { return scene->findPath(path); }
    float containerX() {
        return node("UI/Slider/Items")
            ->getComponent<platform::RectTransform>()
            ->anchoredPosition()
            .x;
    }
    void settle(ClampSlider& s) {
        stepUntil([&] { return !s.isMoving(); });
    }

    // Drags `distance` pixels to the left (negative: to the right) over `seconds` of frames,
    // measured from where the drag begins.
    void drag(float distance, double seconds) {
        platform::EventSystem* events = platform::EventSystem::current();
        platform::Vec2 at{540, 960};
        events->injectPointer(platform::PointerAction::Down, at);
        // A first move of 20 pixels in the drag's direction begins the drag before the timed
        // frames. A distance of 300 then runs from x 520 to 220; a distance of 0 keeps just this
        // offset, to the right.
        at.x -= distance > 0 ? 20 : -20;
        events->injectPointer(platform::PointerAction::Move, at);
        // The harness runs at 60 frames a second; adding 0.5 rounds to the nearest whole frame, so
        // 0.2 seconds is 12 frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int f = 0; f < frames; ++f) {
            h.step();
            events->injectPointer(platform::PointerAction::Move,
                                  {at.x - distance * static_cast<float>(f + 1) / frames, at.y});
        }
        events->injectPointer(platform::PointerAction::Up, {at.x - distance, at.y});
    }

    platform::Scene* scene = nullptr;
    std::vector<int> moves;
    int clamped = 0;
};

TEST_F(ClampSliderTest, NavigationSlidesToSnapPositionsAndStaysWithinTheItems) {
    ClampSlider& s = slider();
    EXPECT_EQ(s.max(), kItems);

    s.Next();
    // The event reports 1 and not 0, because the index has already changed when beforeSliderMove
    // is raised.
    EXPECT_EQ(moves, std::vector<int>{1});
    EXPECT_EQ(clamped, 0);
    settle(s);
    EXPECT_EQ(containerX(), snap(1));
    EXPECT_EQ(clamped, 1);
    // Further frames after settling must not raise sliderClamped again.
    h.step(30);
    EXPECT_EQ(clamped, 1);

    s.Previous();
    s.Previous();  // already at the first item: stays there
    settle(s);
    EXPECT_EQ(s.currentIndex(), 0);
    EXPECT_EQ(containerX(), snap(0));

    // The ids just outside 0 to 4 are logged but start no slide.
    for (int id : {-1, kItems}) {
        s.Select(id);
        EXPECT_EQ(h.log().count("Select " + std::to_string(id)), 1);
    }
    EXPECT_FALSE(s.isMoving());
    s.Select(kItems - 1);
    settle(s);
    EXPECT_EQ(containerX(), snap(kItems - 1));
    EXPECT_TRUE(s.reverseSlide);

    moves.clear();
    s.Next();  // on the last item: same index, the move still runs and replays
    EXPECT_EQ(moves, std::vector<int>{kItems - 1});
    EXPECT_TRUE(s.isMoving());
    settle(s);
    EXPECT_EQ(containerX(), snap(kItems - 1));
    EXPECT_TRUE(node("UI/Slider/Dots/Dot4")->getComponent<platform::Toggle>()->isOn());
}

TEST_F(ClampSliderTest, ASlideTakesFourFifthsOfItsDuration) {
    ClampSlider& s = slider(R"("transitionDuration": 0.5)");
    s.Next();
    // Four fifths of 0.5 seconds is 0.4 seconds, or 24 frames: after 23 the slide is still under
    // way, and after 25 it has ended exactly on the snap position.
    h.step(23);  // 0.38 s
    EXPECT_TRUE(s.isMoving());
    EXPECT_LT(containerX(), snap(0));
    EXPECT_GT(containerX(), snap(1));
    h.step(2);
    EXPECT_FALSE(s.isMoving());
    EXPECT_EQ(containerX(), snap(1));
}

TEST_F(ClampSliderTest, WithoutPermissionOrItemsNothingMoves) {
    ClampSlider& s = slider(R"("canMove": false)");
    s.Next();
    s.Select(2);
    s.Set(3);
    drag(500, 0.2);
    h.step(60);
    EXPECT_EQ(s.currentIndex(), 0);
    EXPECT_EQ(containerX(), 0);
    EXPECT_TRUE(moves.empty());

    // Movement is allowed again, so a max of 0 is now the only thing that holds the slider still.
    s.canMove = true;
    s.max(0);
    s.Next();
    s.Previous();
    drag(500, 0.2);
    h.step(60);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(containerX(), 0);
}

TEST_F(ClampSliderTest, LoweringMaxHidesTheDotsAndItemsBeyondAndClampsTheIndex) {
    ClampSlider& s = slider();
    s.Set(4);
    // The index drops from 4 to 2, the last one that a max of 3 allows.
    s.max(3);
    EXPECT_EQ(s.currentIndex(), 2);
    for (int k = 0; k < kItems; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(node("UI/Slider/Dots/Dot" + n)->activeSelf(), k < 3) << k;
        EXPECT_EQ(node("UI/Slider/Items/Item" + n)->activeSelf(), k < 3) << k;
    }
    s.Next();
    settle(s);
    EXPECT_EQ(s.currentIndex(), 2);
}

TEST_F(ClampSliderTest, DestroyedItemsBoundEveryMoveByTheItemsLeft) {
    ClampSlider& s = slider();
    s.Set(4);
    platform::Object::destroy(node("UI/Slider/Items/Item4"));
    platform::Object::destroy(node("UI/Slider/Items/Item3"));
    // Destroyed nodes go at the end of the frame, so a step is needed before the slider can find
    // three items left.
    h.step();
    // The index was 4 when the items went, so this move has to come back to 2, the last item left,
    // rather than go on.
    s.Next();
    settle(s);
    EXPECT_EQ(s.currentIndex(), 2);
    EXPECT_EQ(containerX(), snap(2));
    drag(300, 0.5);
    settle(s);
    EXPECT_EQ(s.currentIndex(), 2);
    s.Select(3);
    EXPECT_FALSE(s.isMoving());
    drag(-300, 0.5);
    settle(s);
    EXPECT_EQ(s.currentIndex(), 1);

    for (int k = 0; k < 3; ++k)
        platform::Object::destroy(node("UI/Slider/Items/Item" + std::to_string(k)));
    h.step();
    moves.clear();
    s.Next();
    s.Previous();
    drag(300, 0.5);
    h.step(30);
    EXPECT_TRUE(moves.empty());
}

TEST_F(ClampSliderTest, ADragIsASwipeWhenLongOrFastOtherwiseItSlidesBack) {
    struct Case {
        float distance;
        double seconds;
        int index;  // from item 2
    };
    ClampSlider& s = slider();
    // The cases bracket both limits. 300 pixels in 0.5 seconds (600 a second) is a swipe but in 1
    // second is not, so speed decides there; 450 in 2 seconds is only 225 a second, so length
    // decides. 100 in 0.1 seconds shows that a short drag can be fast enough.
    for (const Case c : {Case{300, 0.5, 3}, Case{300, 1, 2}, Case{-300, 0.5, 1}, Case{-300, 1, 2},
                         Case{450, 2, 3}, Case{-450, 2, 1}, Case{100, 0.1, 3}, Case{0, 0.5, 2}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " px over " << c.seconds << " s");
        s.Set(2);
        clamped = 0;
        drag(c.distance, c.seconds);
        settle(s);
        EXPECT_EQ(s.currentIndex(), c.index);
        EXPECT_EQ(containerX(), snap(c.index));
        // Sliding back to the same item also counts as one settled move.
        EXPECT_EQ(clamped, 1);
    }
}

TEST_F(ClampSliderTest, SetPlacesAtOnceAndSwallowsTheToggleEventItCauses) {
    ClampSlider& s = slider();
    s.Set(2);
    EXPECT_EQ(containerX(), snap(2));
    EXPECT_FALSE(s.isMoving());
    EXPECT_EQ(platform::EventSystem::current()->currentSelectedGameObject(),
              node("UI/Slider/Dots/Dot2"));
    EXPECT_TRUE(node("UI/Slider/Dots/Dot2")->getComponent<platform::Toggle>()->isOn());
    // Set turns the dot on, which would call back into the slider; no "Select" line shows that
    // this event was swallowed.
    EXPECT_EQ(h.log().count("Select "), 0);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(clamped, 0);

    // The next dot that turns on selects its item.
    platform::Node* dot = node("UI/Slider/Dots/Dot3");
    // The dot is selected before its toggle changes, so it is already the event system's current
    // object when the toggle calls SelectWithToggle.
    platform::EventSystem::current()->setSelectedGameObject(dot);
    dot->getComponent<platform::Toggle>()->setIsOn(true);
    EXPECT_EQ(h.log().count("Select 3"), 1);
    settle(s);
    EXPECT_EQ(containerX(), snap(3));
}

TEST_F(ClampSliderTest, AutoSlideGoesBackAndForth) {
    ClampSlider& s = slider(R"("autoSlideOn": true, "timeBetweenSlide": 0.5,
        "transitionDuration": 0.25)");
    // Indices now run from 0 to 2. The listener missed the first slide, so the record starts at 2
    // and then turns back at each end.
    s.max(3);
    // The first slide, to item 1, starts with the scene.
    stepUntil([&] { return moves.size() >= 6; });
    EXPECT_EQ(moves, (std::vector<int>{2, 1, 0, 1, 2, 1}));
}

TEST_F(ClampSliderTest, ASwipeLocksTheMenusUntilItHasSettled) {
    load(menuNode("Home") + "," + sliderScene(R"("lockMenuWhenMove": true)"));
    scene = platform::Scenes::byName("TestScene");
    MenuManager& m = *MenuManager::Instance();
    m.ShowMenu("Home");
    stepUntil([&] { return settled(); });
    ClampSlider& s = *node("UI/Slider")->getComponent<ClampSlider>();

    drag(100, 1);  // slides back: no lock
    EXPECT_FALSE(menu("Home")->isLocked());
    settle(s);

    // 500 pixels in 0.2 seconds is a swipe, so the menu is locked as soon as the pointer is
    // released and stays so until the slide to item 1 ends.
    drag(500, 0.2);
    EXPECT_TRUE(menu("Home")->isLocked());
    h.step();
    EXPECT_TRUE(menu("Home")->isLocked());
    settle(s);
    EXPECT_EQ(s.currentIndex(), 1);
    EXPECT_FALSE(menu("Home")->isLocked());
}

}  // namespace
}  // namespace VantorGameEngine
