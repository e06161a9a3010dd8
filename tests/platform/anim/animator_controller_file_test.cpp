/*
 * Feeds faulty animator controllers to the loader and checks the text of the DataError that comes
 * back. A helper turns a JSON string into either that text or the word "accepted", and the table
 * test looks for an expected fragment in it, so a document that loads by mistake fails just as a
 * wrong message does. A second test covers loading from disk, where it is enough that the message
 * names the file.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator_controller.h"
#include "platform/core/field_codec.h"

namespace platform {
namespace {

// Only DataError is caught. Text that is not JSON at all makes the parser throw its own exception,
// which escapes this function, so every case has to be well-formed JSON with wrong content.
std::string refusal(const char* json) {
    try {
        (void)AnimatorController::fromJson(nlohmann::json::parse(json), "anim/bad.json");
    } catch (const DataError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(AnimatorControllerFile, ABadFileIsRefusedNamingThePathAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Messages are matched as substrings: the first two include the file prefix, the rest start at
    // the JSON pointer. Pointer indices count from 0.
    const Case cases[] = {
        {R"({"states": []})", "anim/bad.json: at /states: expected an array of at least one state"},
        {R"({"states": [{"name": "A", "length": "long"}]})",
         "anim/bad.json: at /states/0/length: expected a number"},
        {R"({"states": [{"name": "A", "length": -1}]})",
         "at /states/0/length: expected a length of 0 seconds or more"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})",
         "at /defaultState: expected the name of a state (A)"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": [1, 2]}]}]}]})",
         "at /states/0/tracks/0/keys/0/value: expected a number"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "size", "keys": []}]}]})",
         "at /states/0/tracks/0/property: expected one of alpha, localPosition"},
        {R"({"parameters": [{"name": "P", "type": "Bool"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "Greater", "threshold": 1}]}]})",
         "at /transitions/0/conditions/0/mode: expected If or IfNot for a bool"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "Q", "mode": "If"}]}]})",
         "at /transitions/0/conditions/0/parameter: expected the name of a declared parameter"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})",
         "at /transitions/0: expected conditions or \"hasExitTime\": true"},
        {R"({"states": [{"name": "A", "lenght": 1}]})",
         "at /states/0/lenght: expected one of the keys name, length"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(refusal(c.json).find(c.message), std::string::npos) << refusal(c.json);
    }
}

TEST(AnimatorControllerFile, AMissingFileIsNamed) {
    try {
        (void)AnimatorController::load("/nonexistent", "anim/none.json");
        // FAIL records the failure and returns from the test, so the check in the catch block does
        // not run as well.
        FAIL() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("anim/none.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace platform
