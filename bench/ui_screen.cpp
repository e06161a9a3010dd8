// Cost of a UI screen per frame without the GPU: laying out and collecting the elements,
// building their triangles (labels included), and a pointer raycast against the frame's layout.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/node.h"
#include "platform/testing/harness.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_elements.h"

namespace {

// A menu-sized screen: 20 rows, each a background, an icon, a fill bar and a label.
struct Screen {
    platform::Harness harness;
    Screen() {
        platform::registerUiTypes();
        platform::Node* canvas = platform::Node::create("Canvas");
        canvas->addComponent<platform::Canvas>();
        for (int row = 0; row < 20; ++row) {
            const float y = 900.0f - static_cast<float>(row) * 90;
            platform::Node* back = element(canvas, {1000, 80}, {0, y});
            back->addComponent<platform::Image>();
            element(back, {60, 60}, {-440, 0})->addComponent<platform::Image>();
            auto* fill = element(back, {400, 30}, {200, 0})->addComponent<platform::Image>();
            fill->type = platform::ImageType::Filled;
            fill->fillMethod = platform::FillMethod::Radial360;
            fill->fillAmount = 0.4f;
            auto* label = element(back, {500, 80}, {-150, 0})->addComponent<platform::Text>();
            label->text = "<b>Row</b> <color=#FFC933>" + std::to_string(row) + "</color> x12";
        }
    }
    static platform::Node* element(platform::Node* parent, platform::Vec2 size, platform::Vec2 at) {
        platform::Node* n = platform::Node::create("E", parent);
        auto* rt = n->addComponent<platform::RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(at);
        return n;
    }
};

void BM_CollectAndBuildGeometry(benchmark::State& state) {
    Screen screen;
    platform::UiGeometry geometry;
    int triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const platform::UiElement& e : platform::layOutUi()) {
            geometry.clear();
            e.graphic->populate(geometry, {});
            for (const auto& piece : geometry.pieces())
                triangles += static_cast<int>(piece.triangles.size() / 3);
        }
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_CollectAndBuildGeometry)->Unit(benchmark::kMicrosecond);

void BM_PointerRaycast(benchmark::State& state) {
    Screen screen;
    platform::layOutUi();  // the frame's layout, as the UI renderer makes it
    for (auto _ : state) benchmark::DoNotOptimize(platform::raycastUi({540, 960}));
}
BENCHMARK(BM_PointerRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
