// One frame with 30 hit pop-ups in the world at 540 x 960 offscreen: each a billboard
// world-space canvas with a number and a symbol, seen by a camera that keeps moving, so the
// labels change size on the screen as they do in a race.

#include <benchmark/benchmark.h>

#include "offscreen_frame.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/text.h"

namespace {

using namespace platform;

void buildPopUps() {
    for (int i = 0; i < 30; ++i) {
        Node* popUp = Node::create("PopUp");
        popUp->setPosition({static_cast<float>(i % 5) * 3 - 6, 2, static_cast<float>(i / 5) * 6});
        popUp->setLocalScale({0.01f, 0.01f, 0.01f});
        auto* canvas = popUp->addComponent<Canvas>();
        canvas->renderMode = CanvasRenderMode::WorldSpace;
        canvas->faceCamera = true;
        popUp->addComponent<RectTransform>()->sizeDelta = {200, 200};
        Node* number = Node::create("Number", popUp);
        number->addComponent<RectTransform>()->sizeDelta = {200, 100};
        auto* text = number->addComponent<Text>();
        text->text = "+" + std::to_string(i + 1);
        text->fontSize = 80;
        Node* symbol = Node::create("Symbol", popUp);
        auto* rt = symbol->addComponent<RectTransform>();
        rt->sizeDelta = {60, 60};
        rt->setAnchoredPosition({0, -70});
        symbol->addComponent<Image>()->color = {0.61f, 0.32f, 0.88f, 1};
    }
}

void BM_WorldCanvasFrame(benchmark::State& state) {
    registerUiTypes();
    bench::OffscreenFrame frame;
    Node* cameraNode = Node::create("Camera");
    cameraNode->addComponent<Camera>();
    buildPopUps();
    float z = -40;
    for (auto _ : state) {
        z = z > -10 ? -40 : z + 0.25f;  // runs towards the pop-ups and starts again
        cameraNode->setPosition({0, 3, z});
        frame.draw();
    }
    state.counters["drawCalls"] = frame.graphics.renderer->lastFrameStats().drawCalls;
}
BENCHMARK(BM_WorldCanvasFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
