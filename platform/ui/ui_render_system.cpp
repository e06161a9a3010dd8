/*
 * Draws the frame's UI in two stages. First the visible elements write triangles in their own
 * units, which are turned into screen pixels and gathered into one geometry. Then each piece of
 * that geometry is uploaded and drawn in order, with the text program for distance-field textures
 * and the plain one otherwise. The scratch geometries live beside the GL objects and are refilled
 * on every render.
 */
#include "platform/ui/ui_render_system.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/shader_sources.h"
#include "platform/render/texture.h"
#include "platform/render/vertex_attributes.h"
#include "platform/render/window_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_elements.h"

namespace platform {
namespace {}  // namespace

struct UiRenderSystem::Gpu {
    GlProgram program{shaders::kUiVertex, shaders::kUiFragment, "ui"};
    GlProgram textProgram{shaders::kUiVertex, shaders::kUiFragment, "ui text",
                          "#define DISTANCE_FIELD_TEXTURE\n"};
    GpuResources& resources;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    // One geometry for the frame, in screen pixels, and one element's; kept for their room.
    UiGeometry frame;
    UiGeometry element;

    explicit Gpu(GpuResources& shared) : resources(shared) {
        // Attribute numbers 0, 1 and 2 must agree with the inputs of the vertex shader that both
        // programs share.
        bindNewVertexArray(vertexArray, vertexBuffer);
        setVertexAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
        setVertexAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
        setVertexAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
        glBindVertexArray(0);
    }
    // The GL context must still be current here, since the names are deleted through it.
    ~Gpu() {
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;
};

UiRenderSystem::UiRenderSystem(WindowSystem& window)
    : gpu_(std::make_unique<Gpu>(window.gpuResources())) {}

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
        // The group's alpha multiplies the tint's: a tint alpha of 0.8 under a group at 0.5 gives
        // 0.4.
        e.graphic->populate(element, e.graphic->tint() * Color{1, 1, 1, e.group.alpha});
        // Added after the element's own triangles, so the frame lies over them but under later
        // elements.
        if (e.graphic->focusFrame()) {
            if (const RectTransform* rt = e.graphic->rectTransform())
                appendFocusFrame(element.piece(nullptr), rt->rect(), e.group.alpha);
        }
        for (const UiPiece& piece : element.pieces()) {
            std::vector<UiVertex>& out = frame.piece(piece.texture);
            for (UiVertex v : piece.triangles) {
                // Moving the vertices to screen pixels here lets elements with different
                // transforms share a draw call.
                v.position = e.canvas->worldToScreen(
                    toWorld.transformPoint({v.position.x, v.position.y, 0}));
                out.push_back(v);
            }
        }
    }
    // With nothing to draw, the GL state is left as it was.
    if (frame.pieces().empty()) return;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(app.screenOriginX(), app.screenOriginY(), app.screenWidth(), app.screenHeight());
    glDisable(GL_SCISSOR_TEST);
    // Drawing order alone decides what covers what, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up: 0.5 drawn over an opaque
    // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniform values belong to a program, so each of the two needs them.
    for (GlProgram* program : {&gpu.program, &gpu.textProgram}) {
        program->use();
        glUniform2f(program->uniform("uScreen"), static_cast<float>(app.screenWidth()),
                    static_cast<float>(app.screenHeight()));
        glUniform1i(program->uniform("uTexture"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // The loop above ends with the text program in use; null makes the first drawn piece select
    // its own.
    const GlProgram* current = nullptr;
    for (const UiPiece& piece : frame.pieces()) {
        if (piece.triangles.empty()) continue;
        const bool text = piece.texture && piece.texture->format == Texture::Format::DistanceField;
        const GlProgram& program = text ? gpu.textProgram : gpu.program;
        if (&program != current) {
            program.use();
            current = &program;
        }
        glBindTexture(GL_TEXTURE_2D, gpu.resources.texture(piece.texture));
        // Each upload replaces the whole buffer, so every draw starts at vertex 0.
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
