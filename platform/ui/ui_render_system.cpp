#include "platform/ui/ui_render_system.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/shader_sources.h"
#include "platform/render/vertex_attributes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_elements.h"

namespace platform {
namespace {

// Screen pixels that one unit of the element covers, as its transform and canvas place it;
// held to 1/1024ths, so a label that only moves is not laid out again for rounding noise.
float pixelsPerUnit(const Canvas& canvas, const Mat4& toWorld) {
    const Vec2 a = canvas.worldToScreen(toWorld.transformPoint({0, 0, 0}));
    const Vec2 b = canvas.worldToScreen(toWorld.transformPoint({0, 1, 0}));
    const float length = std::round((b - a).length() * 1024) / 1024;
    return length > 0 ? length : 1;
}

}  // namespace

struct UiRenderSystem::Gpu {
    GlProgram program{shaders::kUiVertex, shaders::kUiFragment, "ui"};
    GpuResources resources;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    // One geometry for the frame, in screen pixels, and one element's; kept for their room.
    UiGeometry frame;
    UiGeometry element;

    Gpu() {
        bindNewVertexArray(vertexArray, vertexBuffer);
        setVertexAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
        setVertexAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
        setVertexAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
        glBindVertexArray(0);
    }
    ~Gpu() {
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;
};

UiRenderSystem::UiRenderSystem(WindowSystem& /*window*/) : gpu_(std::make_unique<Gpu>()) {}

UiRenderSystem::~UiRenderSystem() = default;

void UiRenderSystem::render(Application& app) {
    stats_ = {};
    Gpu& gpu = *gpu_;
    // Consecutive pieces of one texture merge.
    UiGeometry& frame = gpu.frame;
    UiGeometry& element = gpu.element;
    frame.clear();
    for (const UiElement& e : layOutUi()) {
        if (e.group.alpha <= 0) continue;
        const Mat4 toWorld = e.graphic->node()->localToWorld();
        element.clear();
        e.graphic->populate(element, e.graphic->tint() * Color{1, 1, 1, e.group.alpha},
                            pixelsPerUnit(*e.canvas, toWorld));
        if (e.graphic->focusFrame()) {
            if (const RectTransform* rt = e.graphic->rectTransform())
                appendFocusFrame(element.piece(nullptr), rt->rect(), e.group.alpha);
        }
        for (const UiPiece& piece : element.pieces()) {
            std::vector<UiVertex>& out = frame.piece(piece.texture);
            for (UiVertex v : piece.triangles) {
                v.position = e.canvas->worldToScreen(
                    toWorld.transformPoint({v.position.x, v.position.y, 0}));
                out.push_back(v);
            }
        }
    }
    if (frame.pieces().empty()) return;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(app.screenOriginX(), app.screenOriginY(), app.screenWidth(), app.screenHeight());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gpu.program.use();
    glUniform2f(gpu.program.uniform("uScreen"), static_cast<float>(app.screenWidth()),
                static_cast<float>(app.screenHeight()));
    glUniform1i(gpu.program.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    for (const UiPiece& piece : frame.pieces()) {
        if (piece.triangles.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, gpu.resources.texture(piece.texture));
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(piece.triangles.size() * sizeof(UiVertex)),
                     piece.triangles.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(piece.triangles.size()));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(piece.triangles.size() / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    gpu.resources.collectGarbage();
}

}  // namespace platform
