// Colours and layers named by the assets' own tables: files read the names, the formatter
// writes them back, and a damaged table is refused by name and keeps what was there.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/layer_names.h"
#include "platform/core/palette.h"
#include "platform/core/scene.h"
#include "platform/data/data_assets.h"
#include "platform/data/scene_format.h"
#include "platform/testing/harness.h"
#include "temp_assets.h"
#include "test_types.h"

namespace {

using namespace platform;
using namespace data_test;

// The tests below lean on these exact entries: "ink" for the tint with an opacity, "yellow" for a
// plain name, and layer 11 for "Ground".
const char* const kPalette = R"({"ink": "#1B2233", "yellow": "#FFC933"})";
const char* const kLayers = R"({"Default": 0, "Ground": 11})";

class ContentNamesTest : public ::testing::Test {
protected:
    // Runs after the members below are built and before the test body, so Test.Probe is registered
    // by the time a scene text is read.
    void SetUp() override { registerTestTypes(); }

    // Must stay declared before harness_: members are built in this order, so the tables are on
    // disk when the harness options point to them, and the folder outlives the harness.
    TempAssets assets_{{{"palette.json", kPalette}, {"layers.json", kLayers}}};
    Harness harness_{assets_.harnessOptions()};
};

TEST_F(ContentNamesTest, FilesNameColoursAndLayersAndTheFormatterWritesTheNames) {
    Scene* scene = harness_.loadSceneText(R"({"nodes": [{"name": "Road", "layer": "Ground",
        "components": [{"type": "Test.Probe", "fields": {"tint": "ink 70%"}}]}]})");
    ASSERT_NE(scene, nullptr);
    const Node* road = scene->rootNodes().front();
    EXPECT_EQ(road->layer(), 11);
    Color ink70;
    // An opacity of 70% is 0.7 * 255 = 178.5, rounded up to 179, which is B3 in hex.
    ASSERT_TRUE(Color::fromHex("#1B2233B3", ink70));
    EXPECT_EQ(road->getComponent<Probe>()->tint, ink70);

    // The layer goes in as raw JSON, so a number is passed as 11 and a name must bring its own
    // quotes; the tint is always put inside quotes.
    const auto formatted = [](const std::string& layer, const std::string& tint) {
        return formatSceneFile(
            R"({"nodes": [{"name": "A", "layer": )" + layer +
                R"(, "components": [{"type": "Test.Probe", "fields": {"tint": ")" + tint +
                R"("}}]}]})",
            "scenes/a.json");
    };
    const std::string named = formatted("11", "#1B2233B3");
    EXPECT_NE(named.find(R"("layer": "Ground")"), std::string::npos) << named;
    EXPECT_NE(named.find(R"("tint": "ink 70%")"), std::string::npos) << named;
    EXPECT_NE(formatted("\"Ground\"", "yellow").find(R"("tint": "yellow")"), std::string::npos);
    // Neither a colour outside the palette nor an opacity between whole percents has a name.
    const std::string unnamed = formatted("5", "#1B223301");
    // No entry of the table has layer 5, so the number stays as it was written.
    EXPECT_NE(unnamed.find(R"("layer": 5)"), std::string::npos) << unnamed;
    // Alpha 01 is 1 of 255, about 0.4%, so no whole percent stands for it and the hex form is
    // kept, although its RGB part is that of "ink".
    EXPECT_NE(unnamed.find(R"("tint": "#1B223301")"), std::string::npos) << unnamed;
    EXPECT_NE(formatted("0", "#123456").find(R"("tint": "#123456")"), std::string::npos);
}

TEST_F(ContentNamesTest, AnUnknownNameIsRefusedNamingIt) {
    struct Case {
        const char* node;
        const char* message;
    };
    // One case each for a misspelt layer, a misspelt colour and an opacity above 100%. The
    // messages are matched as fragments, so the last one checks only that the refused text is
    // quoted back.
    const Case cases[] = {
        {R"({"name": "A", "layer": "Gruond"})",
         "/nodes/0/layer: expected a layer named in layers.json, not \"Gruond\""},
        {R"({"name": "A", "components": [{"type": "Test.Probe", "fields": {"tint": "yelow"}}]})",
         "/nodes/0/components/0/fields/tint: expected a colour of the palette (palette.json), as "
         "\"ink\" or \"ink 70%\", not \"yelow\""},
        {R"({"name": "A", "components": [{"type": "Test.Probe", "fields": {"tint": "ink 101%"}}]})",
         "not \"ink 101%\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // Without this, an error logged by an earlier case could satisfy the check of a later one.
        harness_.log().clear();
        EXPECT_EQ(harness_.loadSceneText(std::string(R"({"nodes": [)") + c.node + "]}"), nullptr);
        EXPECT_TRUE(harness_.log().containsError(c.message))
            << (harness_.log().lines().empty() ? "" : harness_.log().lines().back().text);
    }
}

TEST_F(ContentNamesTest, ADamagedTableIsRefusedByNameAndKeepsWhatWasThere) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // Layer 32 is one past the last allowed. 4294967307 is 2^32 + 11, which would pass as layer 11
    // if it were cut to 32 bits before the range check. Two names for one colour or one layer are
    // refused because the formatter could not tell which name to write back.
    const Case cases[] = {
        {"palette.json", R"({"ink": "#1B2233B3"})",
         "palette.json: at /ink: expected an opaque colour \"#RRGGBB\""},
        {"palette.json", R"({"ink": "#1B2233", "night": "#1B2233"})",
         "palette.json: \"night\" is the colour of \"ink\""},
        {"palette.json", R"({"Ink": "#1B2233"})", "palette.json: \"Ink\" is not a colour name"},
        {"palette.json", R"(["ink"])", "palette.json: at /: expected an object of names"},
        {"layers.json", R"({"Ground": 32})",
         "layers.json: at /Ground: expected a layer from 0 to 31"},
        {"layers.json", R"({"Ground": 4294967307})",
         "layers.json: at /Ground: expected a layer from 0 to 31"},
        {"layers.json", R"({"Floor": 11, "Ground": 11})",
         "layers.json: \"Ground\" and \"Floor\" name the same layer"},
        {"layers.json", R"({"Ground": )", "layers.json: syntax error at line 1"},
    };
    Color ink;
    ASSERT_TRUE(Color::fromHex("#1B2233", ink));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a fresh folder with both good tables and then overwrites one, so
        // the message can come only from the file under test.
        const TempAssets damaged{{{"palette.json", kPalette}, {"layers.json", kLayers}}};
        damaged.write(c.file, c.text);
        try {
            // This must throw; reaching the next line means that the damaged table was accepted.
            registerDataAssets(damaged.path());
            ADD_FAILURE() << "read " << c.text;
        } catch (const DataError& e) {
            // rfind from position 0 matches only at the start, so this is a prefix test: the
            // message must open with the file's name, and what follows the expected text is free.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        // Both tables are checked after every case, whichever file was damaged: the good values
        // the fixture's harness read must survive the whole series of refusals.
        EXPECT_EQ(Palette::instance().read("ink"), ink);
        EXPECT_EQ(LayerNames::instance().find("Ground"), 11);
    }
}

TEST(ContentNames, AFolderWithoutTablesHasNoNames) {
    const TempAssets bare{{}};
    // The tables are shared by the whole process, so registering a folder without them has to
    // empty both; names left from an earlier folder would otherwise still be read.
    registerDataAssets(bare.path());
    EXPECT_TRUE(Palette::instance().entries().empty());
    EXPECT_TRUE(LayerNames::instance().entries().empty());
}

}  // namespace
