/*
 * Checks the tree walks on one fixed tree: parent first with control over where to go, parent
 * first with a value handed down, and children first. The visitors record names or paths, so the
 * order and the extent of a walk can be compared directly.
 */
#include "platform/core/node_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

using namespace platform;

namespace {

// Root(A(A1, A2), B(B1))
class NodeWalkTest : public ::testing::Test {
protected:
    NodeWalkTest() {
        Scenes::create("S");
        root = Node::create("Root");
        Node* a = Node::create("A", root);
        Node::create("A1", a);
        Node::create("A2", a);
        Node::create("B1", Node::create("B", root));
    }

    // Declared as a member so that it exists before the constructor body creates the scene and
    // nodes.
    Harness h;
    Node* root = nullptr;
};

}  // namespace

TEST_F(NodeWalkTest, VisitsParentsBeforeChildrenAndCanSkipASubtreeOrStop) {
    struct Case {
        const char* skip;
        const char* stopAt;
        std::vector<std::string> visited;
        bool ranToEnd;
    };
    for (const Case& c : {Case{"", "", {"Root", "A", "A1", "A2", "B", "B1"}, true},
                          Case{"A", "", {"Root", "A", "B", "B1"}, true},
                          Case{"", "A2", {"Root", "A", "A1", "A2"}, false}}) {
        std::vector<std::string> visited;
        const bool ranToEnd = walkTree(*root, [&](const Node& n) {
            // Recorded before the decision, so a skipped or stopping node still appears: skipping
            // A gives Root, A, B, B1. Skipping counts as running to the end; stopping at A2
            // returns false and B is not reached.
            visited.push_back(n.name());
            if (n.name() == c.skip) return WalkStep::SkipChildren;
            return n.name() == c.stopAt ? WalkStep::Stop : WalkStep::Continue;
        });
        EXPECT_EQ(visited, c.visited) << "skip " << c.skip << ", stop at " << c.stopAt;
        EXPECT_EQ(ranToEnd, c.ranToEnd);
    }
}

TEST_F(NodeWalkTest, HandsEachNodeWhatItsParentLeft) {
    std::vector<std::string> paths;
    // Each child starts from what its parent left, not from what a sibling made of it: A2 gets
    // "/Root/A" although A1 has already turned its own copy into "/Root/A/A1".
    walkTree(*root, std::string(), [&](const Node& n, std::string& path) {
        path += "/" + n.name();
        paths.push_back(path);
    });
    EXPECT_EQ(paths, (std::vector<std::string>{"/Root", "/Root/A", "/Root/A/A1", "/Root/A/A2",
                                               "/Root/B", "/Root/B/B1"}));
}

TEST_F(NodeWalkTest, ChildrenFirstVisitsEveryNodeAfterItsDescendants) {
    std::vector<std::string> visited;
    walkTreeChildrenFirst(*root, [&](const Node& n) { visited.push_back(n.name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"A1", "A2", "A", "B1", "B", "Root"}));
}
