// One frame of a busy scene at 540 x 960 offscreen: 500 boxes, 50 particle systems and
// 100 screen-space quads seen by an orthographic overlay camera.

#include <benchmark/benchmark.h>

#include "offscreen_frame.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/register_render_types.h"

namespace {

using namespace platform;

constexpr int kOverlayLayer = 5;

void buildScene() {
    Node* cameraNode = Node::create("Camera");
    cameraNode->setPosition({-20, 15, 0});
    cameraNode->lookAt({30, 0, 0});
    // Everything but the overlay layer; the second camera takes exactly that layer, so no quad is
    // drawn by both.
    cameraNode->addComponent<Camera>()->cullingMask = ~(1u << kOverlayLayer);

    const auto box = Mesh::box();
    const Color colors[] = {{1, 0.79f, 0.2f},
                            {0.95f, 0.33f, 0.36f},
                            {0.18f, 0.5f, 0.93f},
                            {0.61f, 0.32f, 0.88f},
                            {0.54f, 0.58f, 0.65f}};
    // Five materials and one mesh are shared by all the boxes, 100 boxes to a material, and the
    // quads reuse the same materials.
    std::shared_ptr<Material> materials[5];
    for (int i = 0; i < 5; ++i) {
        materials[i] = std::make_shared<Material>();
        materials[i]->color = colors[i];
    }
    for (int i = 0; i < 500; ++i) {
        Node* n = Node::create("Box");
        // Integer division makes 50 columns of ten: box 123 is in column 12, at x = 24 and z = -2.
        n->setPosition({static_cast<float>(i / 10) * 2.0f, 0.5f, static_cast<float>(i % 10) - 5});
        auto* r = n->addComponent<MeshRenderer>();
        r->mesh = box;
        r->setSharedMaterial(materials[i % 5]);
    }
    for (int i = 0; i < 50; ++i) {
        Node* n = Node::create("Sparkles");
        n->setPosition({static_cast<float>(i) * 2.0f, 1, 0});
        auto* ps = n->addComponent<ParticleSystem>();
        ps->emissionRate = 30;
        ps->round = true;
    }

    Node* overlayNode = Node::create("Overlay Camera");
    overlayNode->setPosition({0, 0, -10});
    auto* overlay = overlayNode->addComponent<Camera>();
    overlay->orthographic = true;
    // Half the 960-pixel height, so one unit is one pixel and a quad scaled to 40 covers 40
    // pixels.
    overlay->orthographicSize = 480;
    overlay->depth = 1;
    // Keeps the colours the first camera drew and clears only depth, so the boxes cannot hide the
    // quads.
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 1u << kOverlayLayer;
    const auto quad = Mesh::quad();
    for (int i = 0; i < 100; ++i) {
        Node* n = Node::create("Quad");
        n->setLayer(kOverlayLayer);
        // Centres run from -225 to 225 in steps of 50, a centred grid with gaps of 10 that fits
        // the 540-pixel width.
        n->setPosition(
            {static_cast<float>(i % 10) * 50 - 225, static_cast<float>(i / 10) * 50 - 225, 0});
        n->setLocalScale({40, 40, 1});
        auto* r = n->addComponent<MeshRenderer>();
        r->mesh = quad;
        r->setSharedMaterial(materials[i % 5]);
    }
}

void BM_RenderFrame(benchmark::State& state) {
    registerRenderTypes();
    bench::OffscreenFrame frame;
    buildScene();
    // Runs before the loop, so neither these frames nor building the scene is timed.
    frame.harness.step(30);  // particles fill up
    for (auto _ : state) frame.draw();
    // These figures belong to the last frame drawn and are not averages over the iterations.
    const RenderStats& stats = frame.graphics.renderer->lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshInstances"] = stats.meshInstances;
    state.counters["particles"] = stats.particles;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
