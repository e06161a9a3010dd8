#pragma once
// A harness on a 540 x 960 screen (UI scale 0.5) with an overlay canvas and an event system,
// and helpers that build elements on it.

#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/testing/harness.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"

namespace platform {

struct UiFixture : ::testing::Test {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    static HarnessOptions options() {
        HarnessOptions o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        return o;
    }

    UiFixture() : harness(options()) {
        registerUiTypes();
        canvasNode = Node::create("Canvas");
        canvas = canvasNode->addComponent<Canvas>();
        events = Node::create("EventSystem")->addComponent<EventSystem>();
    }

    // An image of `size` (canvas units) at `anchoredPosition` from its parent's centre.
    static Image* image(const char* name, Node* parent, Vec2 size, Vec2 anchoredPosition = {}) {
        Node* node = Node::create(name, parent);
        auto* rt = node->addComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(anchoredPosition);
        return node->addComponent<Image>();
    }

    static Vec2 screenCentreOf(Node* node) {
        const Vec3 p = node->getComponent<RectTransform>()->worldPosition();
        return {p.x, p.y};
    }

    void click(Vec2 at) {
        events->injectPointer(PointerAction::Down, at);
        events->injectPointer(PointerAction::Up, at);
    }

    Harness harness;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace platform
