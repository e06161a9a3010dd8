/*
 * Drives an Animator on a panel node through the Harness and checks the state it reports and what
 * it writes to alpha, transforms, active flags and event receivers. The fixture registers the
 * types before it adds components and uses up one frame at once, so that later step counts convert
 * directly to seconds at 60 frames per second. Tests then assign a controller, from the asset
 * cache or from inline JSON, set parameters, and step frames before they look at playback results.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/anim/register_anim_types.h"
#include "platform/core/asset_cache.h"
#include "platform/core/field_codec.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/testing/harness.h"
#include "platform/ui/canvas_group.h"

namespace platform {
namespace {

struct EventCounter : Component {
    std::vector<int> calls;
    void ping(int value) { calls.push_back(value); }
};

// The registry is shared by the whole process while the fixture is built anew for each test, so
// the static flag keeps EventCounter from being registered twice. The operation name "Ping" is
// what an event's "function" has to match.
void registerTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::instance()
        .component<EventCounter>("test.EventCounter")
        .operation("Ping", &EventCounter::ping);
}

// The harness is a member, so it exists before the constructor body creates any node. The raw
// pointers do not own what they point to, and no test deletes through them.
struct AnimatorTest : ::testing::Test {
    AnimatorTest() {
        registerAnimTypes();
        registerTestTypes();
        panel = Node::create("Panel");
        group = panel->addComponent<CanvasGroup>();
        animator = panel->addComponent<Animator>();
        harness.step();  // the first frame takes no time
    }

    // Replaces the animator's controller, so one test can run several in turn. "test.json" is
    // passed where a real load has the asset path, which error messages quote.
    void useController(const char* json) {
        animator->controller =
            AnimatorController::fromJson(nlohmann::json::parse(json), "test.json");
    }

    Harness harness;  // 60 frames per second
    Node* panel = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

// The IsOpen bool alone drives the panel from HIDDEN to OPEN_0 and on to CLOSED_0. The blend must
// still be running 4 frames after the bool is set and be over after 22.
TEST_F(AnimatorTest, OpeningBlendsIntoOpen0AndSettlesThereAfterItsLength) {
    animator->controller = AssetCache::instance().load<AnimatorController>("anim/panel.json");
    harness.step(3);
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("HIDDEN"));
    EXPECT_FLOAT_EQ(group->alpha, 0);

    animator->setBool("IsOpen", true);
    harness.step();
    EXPECT_TRUE(animator->isInTransition(0));
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("HIDDEN"))
        << "the source stays current while blending";
    harness.step(3);
    EXPECT_TRUE(animator->isInTransition(0));
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);

    // With the 4 frames above this makes 22 since IsOpen was set, about 0.37 s. That is past the
    // 0.3 s length even though part of it went into the blend, so normalizedTime has reached 1.
    harness.step(18);  // 0.3 s: the open state's length
    const AnimatorStateInfo info = animator->getCurrentStateInfo(0);
    EXPECT_TRUE(info.isName("OPEN_0"));
    EXPECT_FLOAT_EQ(info.length, 0.3f);
    EXPECT_GE(info.normalizedTime, 1);
    EXPECT_FALSE(animator->isInTransition(0));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(panel->localScale(), Vec3(1, 1, 1));

    animator->setBool("IsOpen", false);
    harness.step(20);
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("CLOSED_0"));
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(AnimatorTest, RealTimeUpdateAdvancesWhileTheGameIsFrozen) {
    animator->controller = AssetCache::instance().load<AnimatorController>("anim/panel.json");
    // At scale 0 the 30 frames below add no game time, so the move to OPEN_0 cannot complete
    // although its condition is already met.
    Time::setTimeScale(0);
    animator->setBool("IsOpen", true);
    harness.step(30);
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("HIDDEN")) << "game time stands still";

    // Switching the mode on a running animator is enough: IsOpen is still set, and 30 frames now
    // count as half a second, longer than the open state.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    harness.step(30);
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("OPEN_0"));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // The scale is set through a static function, not on the harness, so the test puts it back
    // itself. A failed EXPECT does not leave the test early, so this line is still reached.
    Time::setTimeScale(1);
}

// The event at time 0 tests the wrap of a looping state: it has to fire at the start and again on
// each new pass. The JSON lists 0.25 before 0, yet the calls must come in time order.
TEST_F(AnimatorTest, AnEventCallsItsOperationOncePerPassThroughItsTime) {
    auto* counter = panel->addComponent<EventCounter>();
    useController(R"({
        "states": [{"name": "Spin", "length": 0.5, "loop": true,
                    "events": [{"time": 0.25, "function": "Ping", "argument": 7},
                               {"time": 0, "function": "Ping", "argument": 0}]}]
    })");
    // 1.1 s over a 0.5 s state is 2.2 passes: two whole ones give 0, 7, 0, 7, and the third has
    // only reached its event at 0.
    harness.step(66);  // 1.1 s: passes at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(counter->calls, (std::vector<int>{0, 7, 0, 7, 0}));
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsLogged) {
    useController(
        R"({"states": [{"name": "Once", "length": 0.1, "events": [{"time": 0.05, "function": "AnimEnded"}]}]})");
    // 20 frames are about 0.33 s, more than three times the length of this state, yet without
    // "loop" its event is passed once and one line is logged.
    harness.step(20);
    EXPECT_EQ(harness.log().count("SendMessage AnimEnded has no receiver!"), 1);
}

// Each row builds a controller with a single conditional transition from A to B and asks whether B
// is current after the parameter is set. The rows that must not move guard the limits: Greater 2
// rejects 2, NotEqual 4 rejects 4, and a trigger that was reset no longer counts.
TEST_F(AnimatorTest, TransitionConditionsCompareTheirParameters) {
    struct Case {
        const char* parameter;  // type and the condition, as JSON
        const char* condition;
        std::function<void(Animator&)> set;
        bool moves;
    };
    const Case cases[] = {
        {R"({"name": "P", "type": "Int"})",
         R"({"parameter": "P", "mode": "Greater", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 3); }, true},
        {R"({"name": "P", "type": "Int"})",
         R"({"parameter": "P", "mode": "Greater", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 2); }, false},
        {R"({"name": "P", "type": "Int"})", R"({"parameter": "P", "mode": "Less", "threshold": 0})",
         [](Animator& a) { a.setInteger("P", -1); }, true},
        {R"({"name": "P", "type": "Int", "default": 4})",
         R"({"parameter": "P", "mode": "NotEqual", "threshold": 4})",
         [](Animator& a) { a.setInteger("P", 4); }, false},
        {R"({"name": "P", "type": "Float"})",
         R"({"parameter": "P", "mode": "Greater", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.75f); }, true},
        {R"({"name": "P", "type": "Bool", "default": true})",
         R"({"parameter": "P", "mode": "IfNot"})", [](Animator& a) { a.setBool("P", false); },
         true},
        {R"({"name": "P", "type": "Trigger"})", R"({"parameter": "P", "mode": "If"})",
         [](Animator& a) { a.setTrigger("P"); }, true},
        {R"({"name": "P", "type": "Trigger"})", R"({"parameter": "P", "mode": "If"})",
         [](Animator& a) {
             a.setTrigger("P");
             a.resetTrigger("P");
         },
         false},
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"parameters": [)") + c.parameter + R"(],
            "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1, "loop": true}],
            "transitions": [{"from": "A", "to": "B", "conditions": [)" +
                                 c.condition + "]}]}";
        useController(json.c_str());
        // This frame runs with the default value, so the animator is in A before the parameter
        // changes. The defaults 4 and true in two of the rows keep their conditions unmet until
        // then.
        harness.step();
        c.set(*animator);
        // The transition asks for no blend, so a single frame must be enough to make B current.
        harness.step();
        EXPECT_EQ(animator->getCurrentStateInfo(0).isName("B"), c.moves) << c.condition;
    }
}

// The first transition has no "from" and is taken here out of Idle. The second has no conditions
// and waits for exit time 1, the end of Break's 0.5 s. A trigger that stayed set would lead from
// Idle into Break again.
TEST_F(AnimatorTest, ATriggerIsConsumedAndExitTimeWaitsForTheSourceToFinish) {
    useController(R"({
        "parameters": [{"name": "Hit", "type": "Trigger"}],
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Break", "length": 0.5}],
        "transitions": [
            {"to": "Break", "conditions": [{"parameter": "Hit", "mode": "If"}]},
            {"from": "Break", "to": "Idle", "hasExitTime": true, "exitTime": 1}
        ]
    })");
    animator->setTrigger("Hit");
    harness.step();
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("Break"));
    harness.step(20);  // a third of a second: not yet finished
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("Break"));
    // Counting the frame that entered Break, this makes 36 frames or 0.6 s, past its 0.5 s length.
    harness.step(15);
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("Idle")) << "the trigger was consumed";
    harness.step(60);
    EXPECT_TRUE(animator->getCurrentStateInfo(0).isName("Idle"));
}

// Misuse is logged, not thrown, and changes nothing: after setTrigger on the bool IsOpen, the bool
// still reads false.
TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedByName) {
    animator->controller = AssetCache::instance().load<AnimatorController>("anim/panel.json");
    animator->setBool("OPEN", true);
    EXPECT_TRUE(harness.log().containsError("Parameter 'OPEN' does not exist."));
    animator->setTrigger("IsOpen");
    EXPECT_TRUE(harness.log().containsError("Parameter 'IsOpen' is a Bool, not a Trigger."));
    EXPECT_FALSE(animator->getBool("IsOpen"));
    (void)animator->getCurrentStateInfo(1);
    EXPECT_TRUE(harness.log().containsError("Animator has no layer 1; only layer 0 exists."));
}

// A track finds its node by name below the animator's own node, here Icon under the panel. The
// track for the absent Gone must not stop the other two, and it is logged once, not on each of the
// 45 frames.
TEST_F(AnimatorTest, TracksWriteTheirNodesAndReportAMissingTarget) {
    Node* icon = Node::create("Icon", panel);
    useController(R"({"states": [{"name": "S", "length": 1, "tracks": [
        {"node": "Icon", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 20, 0]}]},
        {"node": "Icon", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
        {"node": "Gone", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}]}
    ]}]})");
    // At 0.25 of the way between the two keys, localPosition is 0.25 * 10 = 2.5 and 0.25 * 20 = 5.
    // The active track does not blend: it holds true until its key at 0.5 s.
    harness.step(15);  // a quarter of a second
    EXPECT_NEAR(icon->localPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(icon->localPosition().y, 5.0f, 1e-3f);
    EXPECT_TRUE(icon->activeSelf());
    // 45 frames in total are 0.75 s, past the key that switches the node off.
    harness.step(30);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(harness.log().count("track target 'Gone' does not exist"), 1);
}

}  // namespace
}  // namespace platform
