// Every runner under prefabs/characters/ is built like the boy: its clothes bound to its own
// body by bone name, the jersey carrying the racer's colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../racer_scene.h"
#include "game/racer/jersey_bone_breaker.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace VantorGame::test {
namespace {

// A node counts as being under itself. A null node gives false, so a bone that found no match
// fails the check that uses this.
bool isUnder(const platform::Node* node, const platform::Node* ancestor) {
    for (; node != nullptr; node = node->parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

std::vector<std::string> runnerPrefabs() {
    std::vector<std::string> found;
    const char* assets = std::getenv("VANTOR_ASSETS_DIR");
    // Without the environment variable the assets are looked for relative to the working
    // directory.
    const std::filesystem::path folder =
        std::filesystem::path(assets != nullptr ? assets : "assets") / "prefabs/characters";
    // Each entry of the folder becomes a test case, so a new runner is covered as soon as its file
    // is added.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.push_back("prefabs/characters/" + entry.path().filename().string());
    // A directory is listed in no fixed order; sorting keeps the order of the tests the same
    // everywhere.
    std::sort(found.begin(), found.end());
    return found;
}

class RunnerPrefabTest : public RaceTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RunnerPrefabTest, ItsClothesFollowItsBodyAndTheJerseyTakesTheRacersColour) {
    add(R"({"prefab": ")" + GetParam() + R"(", "name": "Runner", "position": [0, 0, 5]})");
    h.step();
    platform::Node* runner = find("Runner");
    ASSERT_NE(runner, nullptr) << logText();
    const platform::Node* body = runner->find("Model");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(h.log().containsError("")) << logText();

    int clothes = 0;
    for (auto* binding : runner->getComponentsInChildren<JerseyBoneBreaker>()) {
        ++clothes;
        EXPECT_EQ(binding->target.get(), body) << binding->node()->name();
        // One bone left on the garment's own skeleton would stay behind when the body moves, so
        // each is traced up to Model.
        for (const auto& bone : binding->getComponent<platform::SkinnedMeshRenderer>()->bones)
            EXPECT_TRUE(isUnder(bone.get(), body)) << binding->node()->name() << " keeps a bone";
    }
    // Without a garment the loop above would have checked nothing.
    EXPECT_GE(clothes, 1);

    auto* controller = runner->getComponent<ControlPlayer>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->meshRenderer);
    // The renderer that takes the racer's colour must itself be a bound garment.
    EXPECT_NE(controller->meshRenderer->getComponent<JerseyBoneBreaker>(), nullptr)
        << "the racer's colour is its jersey's";
    runner->sendMessage("ChangeColor", Point::BLUE);
    h.step(30);  // past the flash of the new colour
    EXPECT_EQ(&controller->meshRenderer->drawnMaterial(),
              controller->colorMaterial[Point::BLUE].get());
}

INSTANTIATE_TEST_SUITE_P(Characters, RunnerPrefabTest, ::testing::ValuesIn(runnerPrefabs()),
                         [](const auto& param) {
                             // The test is named after the file, so boy.json becomes Boy.
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs distinct names, which limits how a prefab file may be called.
                             std::string name = std::filesystem::path(param.param).stem().string();
                             name[0] = static_cast<char>(std::toupper(name[0]));
                             return name;
                         });

}  // namespace
}  // namespace VantorGame::test
