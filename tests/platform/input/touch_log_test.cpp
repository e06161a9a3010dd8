/*
 * Records touches to a log through one harness and plays them back through another, then compares
 * what Input showed on each frame. The recording harness is closed before its log is read, and the
 * replay takes as many steps as the recording did so that frames line up. The other tests feed
 * readTouchLog damaged files and give the recorder a device that refuses writes. Each test that
 * writes a file uses its own name in the temporary folder and removes it at the end.
 */
#include "platform/input/touch_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/testing/harness.h"

namespace platform {
namespace {

// What each frame's input saw: frame, finger, phase, position.
struct Seen {
    std::uint64_t frame;
    int finger;
    TouchPhase phase;
    Vec2 position;
    // Compares positions exactly, so a log that rounded coordinates would fail. The fractions used
    // below, .25 and .125, are exact in binary.
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> seenThisFrame(Harness& h) {
    std::vector<Seen> seen;
    for (const Touch& t : Input::touches()) {
        // Called after a step, when the frame count has already moved on, so the frame that saw
        // these touches is one less.
        seen.push_back({h.app().time().frameCount - 1, t.fingerId, t.phase, t.position});
    }
    return seen;
}

void append(std::vector<Seen>& all, const std::vector<Seen>& more) {
    all.insert(all.end(), more.begin(), more.end());
}

TEST(TouchLogTest, AReplayFeedsEveryFrameTheTouchesTheRecordingSaw) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "vantor-touch-log-test.jsonl";
    std::vector<Seen> recorded;
    {
        // The inner scope ends the recorder along with its harness before the log is read back
        // below.
        Harness h;
        h.app().addSystem(std::make_unique<InputSystem>());
        h.app().addSystem(std::make_unique<TouchRecorder>(file));
        // Two frames without touches put the first one at a frame other than 0, so a replay that
        // ignored frame numbers would be caught.
        h.step(2);
        Input::simulateTouch(0, {540.25f, 960}, TouchPhase::Began);
        h.step();
        append(recorded, seenThisFrame(h));
        Input::simulateTouch(1, {10, 20}, TouchPhase::Began);
        Input::simulateTouch(0, {700.125f, 955}, TouchPhase::Moved);
        h.step();
        append(recorded, seenThisFrame(h));
        // Nothing is simulated for this frame, yet both fingers are still down and must be seen,
        // in the recording as in the replay.
        h.step();
        append(recorded, seenThisFrame(h));
        Input::simulateTouch(0, {700.125f, 955}, TouchPhase::Ended);
        Input::simulateTouch(1, {10, 20}, TouchPhase::Canceled);
        h.step();
        append(recorded, seenThisFrame(h));
        // Both fingers are up by now, so this frame adds nothing; it shows that ended touches do
        // not linger.
        h.step();
        append(recorded, seenThisFrame(h));
    }
    // The five frames saw 1, 2, 2, 2 and 0 touches, 7 in all. The check also keeps two empty lists
    // from passing as equal.
    ASSERT_EQ(recorded.size(), 7u);

    std::vector<Seen> replayed;
    Harness h;
    // No InputSystem is added here: the touches come from the log alone.
    h.app().addSystem(std::make_unique<TouchReplay>(readTouchLog(file)));
    h.step(2);
    // Two steps above and five here repeat the recording's count, so each list entry is taken on
    // the same frame.
    for (int i = 0; i < 5; ++i) {
        h.step();
        append(replayed, seenThisFrame(h));
    }
    EXPECT_EQ(replayed, recorded);
    std::filesystem::remove(file);
}

TEST(TouchLogTest, APressAndReleaseInsideOneFrameReplaysAsTheSameClick) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "vantor-touch-log-click.jsonl";
    using Events = std::vector<std::pair<PointerEventType, Vec2>>;
    // Reads the events of the latest frame only, so it has to be called before the next step.
    auto eventsThisFrame = [] {
        Events events;
        for (const PointerEvent& e : Input::pointerEvents())
            events.emplace_back(e.type, e.position);
        return events;
    };
    Events recorded;
    {
        Harness h;
        h.app().addSystem(std::make_unique<InputSystem>());
        h.app().addSystem(std::make_unique<TouchRecorder>(file));
        h.step(2);
        Input::simulateTouch(0, {540, 960}, TouchPhase::Began);
        Input::simulateTouch(0, {540, 960}, TouchPhase::Ended);
        // The second finger goes 80 units to the right before it lifts, all within the same frame,
        // so the log has to keep the order of several touches of one finger and not just its last
        // state.
        Input::simulateTouch(1, {100, 200}, TouchPhase::Began);
        Input::simulateTouch(1, {160, 200}, TouchPhase::Moved);
        Input::simulateTouch(1, {180, 200}, TouchPhase::Moved);
        Input::simulateTouch(1, {180, 200}, TouchPhase::Ended);
        h.step();
        recorded = eventsThisFrame();
    }
    // These two checks prove that the recording holds a press and a click; without them the
    // comparison below could pass on two lists that both lack the click.
    ASSERT_EQ(recorded.front(), std::make_pair(PointerEventType::Down, Vec2{540, 960}));
    ASSERT_NE(std::find(recorded.begin(), recorded.end(),
                        std::make_pair(PointerEventType::Click, Vec2{540, 960})),
              recorded.end());

    Harness h;
    h.app().addSystem(std::make_unique<TouchReplay>(readTouchLog(file)));
    // The recording took two empty steps and then one with every touch, so the third step here is
    // the frame to compare.
    h.step(3);
    EXPECT_EQ(eventsThisFrame(), recorded);
    std::filesystem::remove(file);
}

TEST(TouchLogTest, ADamagedLogIsRefusedWithItsFileAndLine) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "vantor-touch-log-bad.jsonl";
    // Each entry pairs a log with a fragment its error must contain. The limit of 5184000 is 24 *
    // 3600 * 60. The frame 18446744073709551615 is the largest 64-bit unsigned value and must be
    // reported as it stands, not wrapped to -1 or called backwards. Lines that are all blank count
    // as a log without touches.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"frame": 3, "finger": 0, "phase": "Began", "position": [1, 2]})"
         "\n{not json",
         "line 2"},
        {R"({"frame": 3, "finger": 0, "phase": "Pressed", "position": [1, 2]})",
         "unknown touch phase"},
        {R"({"frame": 3, "finger": 0, "phase": "Began", "position": [1]})", "position"},
        {R"({"frame": -1, "finger": 0, "phase": "Began", "position": [1, 2]})", "frame"},
        {R"({"frame": 5, "finger": 0, "phase": "Began", "position": [1, 2]})"
         "\n"
         R"({"frame": 4, "finger": 0, "phase": "Ended", "position": [1, 2]})",
         "backwards"},
        {R"({"frame": 5, "finger": 0, "phase": "Began", "position": [1, 2]})"
         "\n"
         R"({"frame": 18446744073709551615, "finger": 0, "phase": "Ended", "position": [1, 2]})",
         "line 2: frame 18446744073709551615 is past 5184000, a day at 60 frames a second"},
        {R"({"frame": 1000000000, "finger": 0, "phase": "Began", "position": [1, 2]})",
         "line 1: frame 1000000000 is past 5184000"},
        {"\n\n", ": holds no touch"},
    };
    for (const auto& [text, fault] : cases) {
        // The temporary stream empties the file left by the previous case and closes at the end of
        // the statement, so the text is on disk before it is read.
        std::ofstream(file) << text << '\n';
        try {
            (void)readTouchLog(file);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(fault), std::string::npos) << message;
        }
    }
    // Leaves a file of zero bytes. The next two steps try a missing file and then a folder under
    // the same path.
    std::ofstream(file, std::ios::trunc).flush();
    EXPECT_THROW((void)readTouchLog(file), std::runtime_error);
    std::filesystem::remove(file);
    EXPECT_THROW((void)readTouchLog(file), std::runtime_error);
    std::filesystem::create_directory(file);
    try {
        (void)readTouchLog(file);
        ADD_FAILURE() << "accepted a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "touch log " + file.string() + ": is a folder, not a log");
    }
    // The empty folder has to go before a file can be written at this path again.
    std::filesystem::remove(file);

    // The limit itself is still accepted; only frames past it are refused.
    std::ofstream(file)
        << R"({"frame": 5184000, "finger": 0, "phase": "Began", "position": [1, 2]})" << '\n';
    EXPECT_EQ(readTouchLog(file).back().frame, kLastTouchLogFrame);
    std::filesystem::remove(file);
}

TEST(TouchLogTest, AFailedWriteIsReportedOnceAndTheRecordingStops) {
    Harness h;
    // On Linux this device opens normally but fails each write for lack of space, so the error
    // shows up while recording and not on opening.
    auto system = std::make_unique<TouchRecorder>("/dev/full");
    // Taken before the pointer is moved into the app, which owns the recorder from then on; the
    // reference holds while the harness lives.
    TouchRecorder& recorder = *system;
    h.app().addSystem(std::make_unique<InputSystem>());
    h.app().addSystem(std::move(system));
    Input::simulateTouch(0, {540, 960}, TouchPhase::Began);
    h.step();
    Input::simulateTouch(0, {540, 960}, TouchPhase::Ended);
    // The touch that ends and the extra frame give the recorder further chances to fail, which the
    // count of 1 below shows it does not report again.
    h.step(2);
    EXPECT_FALSE(recorder.finish());
    EXPECT_EQ(h.log().count("touch log /dev/full: cannot be written (No space left on device); "
                            "recording stopped"),
              1);
}

}  // namespace
}  // namespace platform
