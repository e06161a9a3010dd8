/*
 * Exercises single menu transitions: closing before opening, the animator states that end the
 * waits, the limit on an animation that never arrives, and what a closed menu leaves active. Menus
 * are built from a few fields, shown through the manager and stepped until the transition flag
 * clears; the tests then read the flags, the animator, the nodes and the log. Several freeze game
 * time, since transitions have to run on real time.
 */
#include <algorithm>

#include "framework/menu/page.h"
#include "framework/menu/popup.h"
#include "menu_fixture.h"
#include "platform/anim/animator_controller.h"

namespace VantorGameEngine {
namespace {

class MenuTransitionTest : public MenuTest {};

// With the time scale at 0 both changes still settle, so neither the animations nor the waits
// depend on game time. The old page ends with its node and canvas off.
TEST_F(MenuTransitionTest, PageChangeClosesTheOldPageThenOpensTheNewOneWhilePlayIsFrozen) {
    MenuManager& m = load(menuNode("PageA") + "," + menuNode("PageB"));
    platform::Time::setTimeScale(0);
    m.ShowMenu("PageA");
    stepUntil([&] { return settled(); });
    m.ShowMenu("PageB");
    stepUntil([&] { return settled(); });

    Menu* a = menu("PageA");
    Menu* b = menu("PageB");
    EXPECT_EQ(m.CurrentMenu.get(), b);
    EXPECT_TRUE(b->isReady);
    EXPECT_FALSE(b->IsClosed);
    EXPECT_FALSE(b->isLocked());
    EXPECT_TRUE(a->IsClosed);
    EXPECT_FALSE(a->node()->activeSelf());
    EXPECT_FALSE(a->_canvas->enabled());
    EXPECT_TRUE(b->animator()->getCurrentStateInfo(0).isName("OPEN_0"));
    EXPECT_TRUE(b->animator()->getBool("Shown"));

    std::vector<std::string> order;
    // Collects just the five lines of the change, so the comparison checks their order and that
    // each occurs once. The opening of PageA logs other texts and drops out.
    for (const auto& line : h.log().lines()) {
        for (const char* text : {"Animation Close Started PageA", "Leave PageA", "Enter PageB",
                                 "AnimationStarted PageB", "Animation Open ended PageB"}) {
            if (line.text == text) order.emplace_back(text);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Animation Close Started PageA", "Leave PageA",
                                               "Enter PageB", "AnimationStarted PageB",
                                               "Animation Open ended PageB"}));
    // The scale is set through a static call, so it is put back and not left at 0.
    platform::Time::setTimeScale(1);
}

// Index 2 must be used both to play the animation and to recognise its end. A wait that looked for
// OPEN_0 would still settle, but only through the time limit, which is why the elapsed time is
// checked too.
TEST_F(MenuTransitionTest, TransitionIndexSelectsTheStatesThatEndTheWaits) {
    MenuManager& m = load(menuNode("Pop", "Page", R"("defaultTransitionIndex": 2)"));
    m.ShowMenu("Pop");
    stepUntil([&] { return settled(); });
    EXPECT_TRUE(menu("Pop")->animator()->getCurrentStateInfo(0).isName("OPEN_2"));
    // About the open length, not the ten-second limit.
    EXPECT_LT(h.app().time().unscaledTime, 1.0);
}

TEST_F(MenuTransitionTest, AnAnimationThatNeverReachesItsStateGivesUpAfterTenSecondsOfFrames) {
    MenuManager& m = load(menuNode("Stuck"));
    platform::Time::setTimeScale(0);  // the limit counts real time, so frozen play still ends it
    const double gameTime = h.app().time().time;
    // The replacement declares the parameters but has no OPEN state, so the wait for one can end
    // only by its limit.
    menu("Stuck")->animator()->controller =
        platform::AnimatorController::fromJson(nlohmann::json::parse(R"({"parameters": [
            {"name": "IsOpen", "type": "Bool"}, {"name": "Shown", "type": "Bool"},
            {"name": "TransitionIndex", "type": "Int"}],
            "states": [{"name": "IDLE", "length": 0}]})"),
                                               "stuck.json");
    m.ShowMenu("Stuck");
    // 500 frames are about 8.3 seconds, still under the limit; the wait below allows 600 more.
    // Giving up marks the menu ready, so the manager does not stay in transition.
    h.step(500);
    EXPECT_FALSE(menu("Stuck")->isReady);
    stepUntil([&] { return settled(); });
    EXPECT_TRUE(menu("Stuck")->isReady);
    EXPECT_GT(h.app().time().unscaledTime, 10.0);
    EXPECT_EQ(h.app().time().time, gameTime);
}

TEST_F(MenuTransitionTest, BackIsIgnoredWhileOpeningOrLocked) {
    MenuManager& m = load(menuNode("Home") + "," + menuNode("Shop"));
    m.ShowMenu("Home");
    stepUntil([&] { return settled(); });
    m.ShowMenu("Shop");
    h.step(3);
    Menu* shop = menu("Shop");
    // Three frames into the opening the request is dropped, not kept for later: Shop is still
    // current once everything has settled.
    shop->BackTrigger();  // still opening
    stepUntil([&] { return settled(); });
    EXPECT_EQ(m.CurrentMenu.get(), shop);
    shop->Lock();
    shop->BackTrigger();
    h.step(60);
    EXPECT_EQ(m.CurrentMenu.get(), shop);
    shop->Unlock();
    shop->BackTrigger();
    stepUntil([&] { return settled() && m.CurrentMenu.get() == menu("Home"); });
}

TEST_F(MenuTransitionTest, ButtonCacheKeepsTheButtonsThatWereActiveWhenFilled) {
    const std::string button = R"({"name": "%", "components": [{"type": "platform.Button"}]})";
    // Puts the name in place of the % mark. The hidden button then gets its inactive flag inserted
    // just after the opening brace, at position 1.
    auto named = [&](const std::string& n) {
        std::string b = button;
        b.replace(b.find('%'), 1, n);
        return b;
    };
    load(R"({"name": "Menu", "components": [{"type": "platform.Canvas"},
        {"type": "VantorGameEngine.Page", "fields": {"nameID": "Menu"}}], "children": [)" +
         named("Shown") + "," + named("Hidden").insert(1, R"("active": false, )") + "]}");
    Menu* m = menu("Menu");
    platform::Node* shown = m->node()->find("Shown");
    platform::Node* hidden = m->node()->find("Hidden");
    // The first call fills the cache with Shown alone, as Hidden is inactive.
    m->InactiveButtons();
    shown->setActive(false);
    // Must not refill the cache: Shown is inactive now and would drop out, and ActiveButtons could
    // not bring it back.
    m->InactiveButtons();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(shown->getComponent<platform::Button>()->interactable);
    m->ActiveButtons(true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(shown->getComponent<platform::Button>()->interactable);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(m->buttons.size(), 1u);
}

// Replaces the blur with a record of the requests, so their order and number can be compared.
class BlurRecorder : public MenuManager {
public:
    void BlurMainMenu(bool onOff) override { blurs.push_back(onOff); }
    std::vector<bool> blurs;
};

TEST_F(MenuTransitionTest, OnlyAPopupOnTheNoBlurCameraBlursThePageBehind) {
    // Created before the scene loads, so that Instance() finds this manager; the assertion below
    // confirms it.
    auto* recorder = platform::Node::create("Menus")->addComponent<BlurRecorder>();
    MenuManager& m = load(R"({"name": "CameraNoBlurPrincipale", "components": [
        {"type": "platform.Camera"}, {"type": "VantorGameEngine.RegisterUICamera"}]},)" +
                          menuNode("Home") + "," + menuNode("Ask", "Popup"));
    ASSERT_EQ(&m, recorder);
    m.ShowMenu("Home");
    stepUntil([&] { return settled(); });
    // Showing a page asks for no blur; the popup then gives one request on opening and one to
    // remove it.
    EXPECT_TRUE(recorder->blurs.empty());
    m.ShowPopup("Ask");
    stepUntil([&] { return m.CurrentPopup.get() != nullptr; });
    m.HidePopup();
    stepUntil([&] { return m.CurrentPopup.get() == nullptr && menu("Ask")->IsClosed; });
    h.step(2);
    EXPECT_EQ(recorder->blurs, (std::vector<bool>{true, false}));
}

// Such a menu is closed by its flag alone, so an active node does not tell whether it is open.
TEST_F(MenuTransitionTest, AClosedAlwaysActiveMenuKeepsItsNodeAndCanvas) {
    MenuManager& m =
        load(menuNode("Keep", "Page", R"("AlwaysActive": true)") + "," + menuNode("Other"));
    m.ShowMenu("Keep");
    stepUntil([&] { return settled(); });
    m.ShowMenu("Other");
    stepUntil([&] { return settled(); });
    EXPECT_TRUE(menu("Keep")->node()->activeSelf());
    EXPECT_TRUE(menu("Keep")->_canvas->enabled());
    EXPECT_TRUE(menu("Keep")->IsClosed);
}

}  // namespace
}  // namespace VantorGameEngine
