/*
 * Checks that opening a menu whose previous close never finishes is abandoned after a real-time
 * limit, with its completion still run.
 */
#include "menu_fixture.h"

namespace VantorGameEngine {
namespace {

class TransitionLimitsTest : public MenuTest {};

TEST_F(TransitionLimitsTest, AMenuStillClosingIsGivenUpAfterFiveRealSecondsWhilePlayIsFrozen) {
    MenuManager& m = load(menuNode("Stuck", "Popup"));
    Menu* stuck = menu("Stuck");
    // Imitates a close that hangs, as nothing here will set the flag again.
    stuck->IsClosed = false;
    platform::Time::setTimeScale(0);
    int finished = 0;
    m.startTask(m.OpenPanelDeleyed(stuck, nullptr, [&] { ++finished; }));
    // 290 frames are 4.8 seconds; 20 more make 5.2.
    h.step(290);
    EXPECT_EQ(finished, 0);
    h.step(20);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(h.log().containsError(" POPUP SHOULD BE ALREADY OPEN "));
    EXPECT_EQ(h.log().count("Enter Stuck"), 0);
    EXPECT_FALSE(stuck->node()->activeSelf());
    platform::Time::setTimeScale(1);
}

}  // namespace
}  // namespace VantorGameEngine
