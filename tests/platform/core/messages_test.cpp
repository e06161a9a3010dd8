/*
 * Sends messages by operation name to a Painter component and reads the result from its fields and
 * from the harness log. Painter's methods become reachable only through the names that
 * registerPainter gives them in the type registry. The tests start a Harness, register the type
 * and create a scene before making the node. They cover delivery with and without an argument, a
 * node with no receiver, and an argument of the wrong type.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

using namespace platform;

namespace {

enum class Hue { Yellow, Red };

class Painter : public Component {
public:
    Hue hue = Hue::Yellow;
    int respawns = 0;
    void ChangeColor(Hue h) { hue = h; }
    void Respawn() { ++respawns; }
};

void registerPainter() {
    TypeRegistry::instance()
        .component<Painter>("Test.Painter")
        .operation("ChangeColor", &Painter::ChangeColor)
        .operation("Respawn", &Painter::Respawn);
}

}  // namespace

TEST(Messages, ReachTheNamedOperationWithItsArgument) {
    Harness h;
    registerPainter();
    Scenes::create("S");
    Node* n = Node::create("N");
    auto* p = n->addComponent<Painter>();
    n->sendMessage("ChangeColor", Hue::Red);
    n->sendMessage("Respawn");
    EXPECT_EQ(p->hue, Hue::Red);
    EXPECT_EQ(p->respawns, 1);
    n->sendMessage("ChangeColor", 0);  // an int converts to the enumeration
    EXPECT_EQ(p->hue, Hue::Yellow);
    EXPECT_FALSE(h.log().containsError("SendMessage"));
}

TEST(Messages, RequireReceiverLogsWhenNoComponentAnswers) {
    Harness h;
    registerPainter();
    Scenes::create("S");
    Node* n = Node::create("N");
    n->sendMessage("Respawn");
    EXPECT_TRUE(h.log().containsError("SendMessage Respawn has no receiver!"));
    // The first error also contains "SendMessage", so without this clear the check after the
    // DontRequireReceiver call would fail on the old line.
    h.log().clear();
    n->sendMessage("Respawn", SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(h.log().containsError("SendMessage"));
}

TEST(Messages, WrongArgumentTypeIsLoggedNotThrown) {
    Harness h;
    registerPainter();
    Scenes::create("S");
    Node* n = Node::create("N");
    n->addComponent<Painter>();
    n->sendMessage("ChangeColor", std::string("red"));
    EXPECT_TRUE(h.log().containsError("SendMessage ChangeColor failed"));
}
