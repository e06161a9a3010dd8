/*
 * Draws a frame with OpenGL ES 3: it picks the picture's size and grade, then draws the cameras in
 * order of depth, either straight to the window or into an off-screen target that is stretched
 * over it at the end. For each camera the renderers and drawables fill one shared queue, whose
 * contents are sorted, packed into buffers and drawn: opaque meshes, background, see-through
 * meshes, ribbons, particles, sprites. The GL objects and the reused lists live in Gpu. The draw
 * steps rely on GL state set by the steps before them, so their order matters.
 */
#include "platform/render/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/render/color_grade.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/light.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_drawable.h"
#include "platform/render/shader_sources.h"
#include "platform/render/sort_keeping_order.h"
#include "platform/render/texture.h"
#include "platform/render/vertex_attributes.h"
#include "platform/render/window_system.h"

namespace platform {
namespace {

// Copied to the instance buffer as it stands: 24 floats, 96 bytes, read through attributes 3 to 8.
// A new member needs its own attribute in drawMeshBatches and in the mesh shaders.
struct MeshInstance {
    float model[16];
    float color[4];
    // The fourth value is unused and stays 0, because prepareMeshes starts from a zeroed instance.
    float surface[4];  // the texture's offset, the emission
};

// Nine floats, 36 bytes, for attributes 1 to 3, which step once per particle. Attribute 0 is the
// corner of the square and comes from a buffer of its own.
struct ParticleInstance {
    float positionSize[4];
    float color[4];
    float round;
};

// Consecutive sprite triangles of one texture.
struct SpriteRun {
    // Points into the queue's spritePieces, so the queue must not change until the runs are drawn.
    const std::shared_ptr<Texture>* texture;
    std::size_t first;
    std::size_t count;
};

// Neighbouring instances that share a mesh and a texture, drawn in one call. The two pointers lead
// to the renderer's mesh and the material's texture and are not owned here.
struct Batch {
    const std::shared_ptr<Mesh>* mesh;
    const std::shared_ptr<Texture>* texture;
    std::size_t first;
    std::size_t count;
    bool transparent;
    // Taken from the batch's first instance. That is the nearest one only for opaque batches,
    // which are filled near to far; see-through batches are not sorted by it.
    float nearest;  // the squared distance of its nearest instance from the camera
};

// Replaces the buffer's whole storage, so its size may differ on each call, and leaves the buffer
// bound to GL_ARRAY_BUFFER.
template <class T>
void upload(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STREAM_DRAW);
}

// Whether a camera's picture fills its whole rectangle, hiding what cameras before it drew there.
bool coversTheScreen(const Camera& camera) {
    // The rectangle is in shares of the picture. One from -0.1 with width 1.2 ends at 1.1 and
    // spans the width; one from 0.5 with width 0.5 does not, since it starts past 0.
    const ViewportRect& r = camera.rect;
    const bool whole = r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 && r.y + r.height >= 1;
    // The other two modes keep the colours already there, so cameras before them must still be
    // drawn.
    return whole && (camera.clearFlags == CameraClearFlags::Skybox ||
                     camera.clearFlags == CameraClearFlags::SolidColor);
}

// The program must be in use already, since glUniform calls act on the current program. The same
// holds for setGrade.
void setFog(GlProgram& program, Vec3 cameraPosition, const RenderSettings& settings) {
    glUniform3f(program.uniform("uCameraPos"), cameraPosition.x, cameraPosition.y,
                cameraPosition.z);
    // The lower bound keeps the division below finite when the end distance is at or before the
    // start. With the default 40 and 220 the span is 180 and the value sent is 1/180.
    const float span = std::max(settings.fogEndDistance - settings.fogStartDistance, 0.001f);
    glUniform3f(program.uniform("uFog"), settings.fogStartDistance, 1 / span,
                settings.fog ? 1.0f : 0.0f);
    glUniform3f(program.uniform("uFogColor"), settings.fogColor.r, settings.fogColor.g,
                settings.fogColor.b);
}

}  // namespace

// Owns the GL objects made here and deletes them in its destructor, so both its making and its end
// need the GL context to be current. The shared GpuResources is only referred to and hands out
// meshes and textures.
struct RenderSystem::Gpu {
    // A material without a texture samples none, and only an opaque textured one can leave
    // out pixels: the software renderer pays for both in every pixel.
    GlProgram meshProgram{shaders::kMeshVertex, shaders::kMeshFragment, "mesh"};
    // Used for see-through textured meshes; opaque textured ones take the cutout program below.
    // All three are built from the same two sources and differ in their defines.
    GlProgram texturedMeshProgram{shaders::kMeshVertex, shaders::kMeshFragment, "textured mesh",
                                  "#define TEXTURED\n"};
    GlProgram cutoutMeshProgram{shaders::kMeshVertex, shaders::kMeshFragment, "cutout mesh",
                                "#define TEXTURED\n#define CUTOUT\n"};
    GlProgram particleProgram{shaders::kParticleVertex, shaders::kParticleFragment, "particle"};
    GlProgram ribbonProgram{shaders::kRibbonVertex, shaders::kRibbonFragment, "ribbon"};
    GlProgram spriteProgram{shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite"};
    GlProgram textSpriteProgram{shaders::kSpriteVertex, shaders::kSpriteFragment, "text sprite",
                                "#define DISTANCE_FIELD_TEXTURE\n"};
    // Draws both the gradient and a solid colour. The sky program is the same pair of shaders with
    // a texture.
    GlProgram backgroundProgram{shaders::kBackgroundVertex, shaders::kSkyFragment, "background"};
    GlProgram skyProgram{shaders::kBackgroundVertex, shaders::kSkyFragment, "sky",
                         "#define TEXTURED\n"};
    GlProgram pictureProgram{shaders::kFullScreenVertex, shaders::kPictureFragment, "picture"};
    GpuResources& resources;
    GLuint instanceBuffer = 0;
    GLuint particleArray = 0, particleCorners = 0, particleBuffer = 0;
    GLuint ribbonArray = 0, ribbonBuffer = 0;
    GLuint spriteArray = 0, spriteBuffer = 0;
    GLuint emptyArray = 0;  // full-screen passes make their vertices from gl_VertexID
    // The sky is always stretched over the screen: mipmaps would only cost their look-up.
    GLuint skySampler = 0;
    // Made the first time a frame is drawn at less than full size; until then the names are 0.
    GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    std::vector<MeshInstance> instances;
    std::vector<ParticleInstance> particleInstances;
    std::vector<RibbonVertex> ribbonVertices;
    std::vector<SpriteVertex> spriteVertices;
    std::vector<SpriteRun> spriteRuns;
    std::vector<Batch> batches;
    // These point into batches, so they are filled only once that list has stopped growing.
    std::vector<const Batch*> opaqueBatches, transparentBatches;
    // Kept from frame to frame for their room.
    RenderQueue queue;
    std::vector<Camera*> cameras;
    std::vector<SceneDrawable*> drawables;
    // Point into the queue's meshes and serve prepareMeshes as lists to sort without moving the
    // draws themselves.
    std::vector<const MeshDraw*> opaque, transparent;

    explicit Gpu(GpuResources& shared) : resources(shared) {
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &emptyArray);
        glGenSamplers(1, &skySampler);
        glSamplerParameteri(skySampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(skySampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(skySampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(skySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        glGenVertexArrays(1, &particleArray);
        glBindVertexArray(particleArray);
        // Two triangles that form a square of side 1 around zero; the six corners match the vertex
        // count in drawParticles.
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                                 -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
        glGenBuffers(1, &particleCorners);
        glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        // An attribute remembers the buffer bound when it is set. The corners must therefore be
        // bound here, and the particle buffer before the three instance attributes below.
        setVertexAttribute(0, 2, 0, 0);
        glGenBuffers(1, &particleBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        setInstanceAttribute(1, 4, sizeof(ParticleInstance),
                             offsetof(ParticleInstance, positionSize));
        setInstanceAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color));
        setInstanceAttribute(3, 1, sizeof(ParticleInstance), offsetof(ParticleInstance, round));

        bindNewVertexArray(ribbonArray, ribbonBuffer);
        // The queue's vertices are uploaded unchanged, so stride and offsets are taken from
        // RibbonVertex itself. SpriteVertex is handled the same way.
        setVertexAttribute(0, 3, sizeof(RibbonVertex), offsetof(RibbonVertex, position));
        setVertexAttribute(1, 4, sizeof(RibbonVertex), offsetof(RibbonVertex, color));

        bindNewVertexArray(spriteArray, spriteBuffer);
        setVertexAttribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
        setVertexAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
        setVertexAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
        // Leaves no array bound, so later attribute calls cannot alter the sprite array by
        // accident.
        glBindVertexArray(0);
    }

    ~Gpu() {
        releaseSceneTarget();
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &particleCorners);
        glDeleteBuffers(1, &particleBuffer);
        glDeleteBuffers(1, &ribbonBuffer);
        glDeleteBuffers(1, &spriteBuffer);
        glDeleteVertexArrays(1, &particleArray);
        glDeleteVertexArrays(1, &ribbonArray);
        glDeleteVertexArrays(1, &spriteArray);
        glDeleteVertexArrays(1, &emptyArray);
        glDeleteSamplers(1, &skySampler);
    }

    // Works also when no target was made, as GL ignores the name 0 when deleting. Resetting the
    // names makes the next bindSceneTarget build a new target.
    void releaseSceneTarget() {
        glDeleteFramebuffers(1, &sceneFramebuffer);
        glDeleteTextures(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        sceneFramebuffer = sceneColor = sceneDepth = 0;
    }

    // The off-screen picture drawn at a share of the screen's resolution.
    void bindSceneTarget(int width, int height) {
        // Storage is made anew only when the size changes, such as when the scale takes a step or
        // the window is resized. Other frames just bind the framebuffer.
        if (sceneFramebuffer == 0 || width != sceneWidth || height != sceneHeight) {
            releaseSceneTarget();
            sceneWidth = width;
            sceneHeight = height;
            glGenTextures(1, &sceneColor);
            glBindTexture(GL_TEXTURE_2D, sceneColor);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            // The texture has a single level. GL's default minifying filter expects mipmaps, and
            // without this line the texture would count as incomplete and could not be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Without clamping, the filter would mix in pixels from the opposite edge when the
            // picture is stretched.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenRenderbuffers(1, &sceneDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glGenFramebuffers(1, &sceneFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor,
                                   0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      sceneDepth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    }
};

// Making Gpu creates buffers and arrays at once, so the window's GL context must be current by
// now.
RenderSystem::RenderSystem(WindowSystem& window)
    : window_(window), gpu_(std::make_unique<Gpu>(window.gpuResources())) {}

// Defined here, where Gpu is a complete type, because the unique_ptr has to delete it.
RenderSystem::~RenderSystem() = default;

// Draws one whole frame. The size, origin and grade are stored in members first, since drawCamera,
// setGrade and drawPicture read them.
void RenderSystem::render(Application& app) {
    Gpu& gpu = *gpu_;
    stats_ = {};
    const auto now = std::chrono::steady_clock::now();
    // Measured from the start of one render call to the start of the next, so it includes the work
    // done between them. The first frame has nothing to measure from and is not reported.
    if (lastFrame_) scale_.frameTook(std::chrono::duration<double>(now - *lastFrame_).count());
    lastFrame_ = now;

    const int width = app.screenWidth(), height = app.screenHeight();
    const float share = scale_.scale();
    // A 1280 by 720 screen at a share of 0.7 gives 896 by 504. The lower bound of 1 keeps the
    // target from having an empty side.
    pictureWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * share)));
    pictureHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * share)));
    const bool scaled = pictureWidth_ != width || pictureHeight_ != height;
    const PostProcessVolume* volume = PostProcessVolume::active();
    grade_ = volume != nullptr ? ColorGrade::of(*volume) : ColorGrade::none();
    graded_ = volume != nullptr;
    screenX_ = app.screenOriginX();
    screenY_ = app.screenOriginY();
    // The off-screen target holds just the picture, so drawing starts at its corner. The place on
    // the screen is applied later by drawPicture.
    targetX_ = scaled ? 0 : screenX_;
    targetY_ = scaled ? 0 : screenY_;
    if (scaled) {
        gpu.bindSceneTarget(pictureWidth_, pictureHeight_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Clearing obeys both the scissor rectangle and the depth mask. The test has to be off and the
    // mask on, or part of the old frame would remain.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    gpu.cameras = Camera::allCameras();
    // Cameras with a higher depth are drawn later and so end up on top.
    sortKeepingOrder(gpu.cameras,
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // What a camera fills with its background, the cameras before it need not draw.
    auto first = gpu.cameras.begin();
    // The last covering camera wins. With A covering, B clearing only depth, C covering and D
    // clearing only depth, drawing starts at C and goes on to D. When none covers, it starts at
    // the first camera.
    for (auto c = gpu.cameras.begin(); c != gpu.cameras.end(); ++c) {
        if (coversTheScreen(**c)) first = c;
    }
    const RenderSettings& settings = RenderSettings::current();
    for (auto c = first; c != gpu.cameras.end(); ++c) drawCamera(**c, settings);

    if (scaled) drawPicture(width, height);
    gpu.resources.collectGarbage();
    window_.frameRendered();
}

// Fills the queue for one camera and draws it inside the camera's rectangle. Opaque things come
// first with depth writes on, then the background, then the blended things; blending and
// scissoring are switched off again at the end.
void RenderSystem::drawCamera(const Camera& camera, const RenderSettings& settings) {
    ++stats_.cameras;
    // The corner is cut to a whole pixel while the size is rounded. For a camera at 0.5 with width
    // 0.5 in a picture 1001 wide, x is 500 and w is 501, which ends on the picture's edge.
    const auto x = targetX_ + static_cast<GLint>(camera.rect.x * static_cast<float>(pictureWidth_));
    const auto y =
        targetY_ + static_cast<GLint>(camera.rect.y * static_cast<float>(pictureHeight_));
    const auto w =
        static_cast<GLsizei>(std::lround(camera.rect.width * static_cast<float>(pictureWidth_)));
    const auto h =
        static_cast<GLsizei>(std::lround(camera.rect.height * static_cast<float>(pictureHeight_)));
    // An empty rectangle draws nothing, and GL rejects negative sizes. The camera has been counted
    // in the statistics all the same.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor rectangle does. Without it this camera's
    // clear would wipe the pictures of the others.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The background is drawn after the opaque meshes, on the far plane, so it shades only the
    // pixels they leave. A plain clear is cheaper still, where no grade has to reach it.
    std::optional<Color> solidBackground;
    bool sky = false;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // The colour is left alone, because drawBackground covers the pixels that no opaque
            // mesh has taken.
            glClear(GL_DEPTH_BUFFER_BIT);
            sky = true;
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            // glClear writes its colour past the shaders, so under a volume the colour goes
            // through drawBackground, where the grade is applied.
            if (graded_) {
                glClear(GL_DEPTH_BUFFER_BIT);
                solidBackground = c;
                break;
            }
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Earlier colours stay, but this camera's meshes are drawn over them whatever their
        // distance.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // Depth stays too, so what earlier cameras drew can still hide this camera's meshes.
        case CameraClearFlags::Nothing:
            break;
    }

    RenderQueue& queue = gpu_->queue;
    // The position has to be set before renderers submit, as ribbons are turned to face it while
    // they are being added.
    queue.reset(camera.node()->position());
    for (const Renderer* renderer : Renderer::allRenderers()) {
        if (camera.seesLayer(renderer->node()->layer())) renderer->submit(queue);
    }
    // A copy: a drawable may lay out nodes, which must not change the list under the walk.
    gpu_->drawables = SceneDrawable::all();
    for (SceneDrawable* drawable : gpu_->drawables) drawable->submit(queue, camera);
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    glEnable(GL_DEPTH_TEST);
    // Cleared depth equals the far plane, where the background lies. A strict less-than test would
    // reject the background everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    prepareMeshes(queue, camera);
    drawMeshBatches(false, camera, settings, viewProjection);
    // Must come after the opaque meshes and before the blended things, which write no depth and
    // would be painted over by it.
    if (sky || solidBackground) drawBackground(settings, solidBackground);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still hidden by opaque ones but do not hide each other, so their drawing
    // order alone decides how they mix.
    glDepthMask(GL_FALSE);
    drawMeshBatches(true, camera, settings, viewProjection);
    drawRibbons(queue, camera, settings, viewProjection);
    drawParticles(queue, camera, settings, viewProjection);
    drawSprites(queue, camera, settings, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::setGrade(GlProgram& program) {
    // GL_FALSE means the nine numbers are read column by column.
    glUniformMatrix3fv(program.uniform("uGrade"), 1, GL_FALSE, grade_.matrix);
    glUniform3f(program.uniform("uGradeOffset"), grade_.offset.x, grade_.offset.y, grade_.offset.z);
    // The fall-off runs from its start to the corners: t = (d - start) / (1 - start).
    const float reach = std::max(1 - grade_.vignetteStart, 1e-4f);
    // The formula is split into d times the second value minus the third. A start of 0.6 gives a
    // reach of 0.4 and the values 2.5 and 1.5, so d = 0.8 yields 0.5 and a corner, d = 1, yields
    // 1.
    glUniform3f(program.uniform("uVignette"), grade_.vignetteIntensity, 1 / reach,
                grade_.vignetteStart / reach);
    // A pixel's place from the picture's centre, in units that put the corners at 1.
    constexpr float kRootTwo = 1.41421356f;
    const float sx = kRootTwo / static_cast<float>(pictureWidth_);
    const float sy = kRootTwo / static_cast<float>(pictureHeight_);
    // Scale and offset turn a window coordinate into a place in the picture. At the left edge, x =
    // targetX_, the result is -0.707; at the right edge it is +0.707. A corner is then the root of
    // 0.5 + 0.5 from the centre, which is 1.
    glUniform4f(program.uniform("uPicture"), sx, sy,
                -static_cast<float>(targetX_) * sx - kRootTwo / 2,
                -static_cast<float>(targetY_) * sy - kRootTwo / 2);
}

// Fills the pixels still at far depth with a solid colour, the sky texture or the gradient. It
// relies on the depth test and scissor rectangle set by drawCamera.
void RenderSystem::drawBackground(const RenderSettings& settings, std::optional<Color> solid) {
    Gpu& gpu = *gpu_;
    // A solid colour rules out the sky material. A missing material, or one without a texture,
    // falls back to the gradient.
    const Material* sky = solid ? nullptr : settings.skybox.get();
    const bool textured = sky != nullptr && sky->mainTexture != nullptr;
    GlProgram& program = textured ? gpu.skyProgram : gpu.backgroundProgram;
    program.use();
    setGrade(program);
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, gpu.resources.texture(sky->mainTexture));
        glBindSampler(0, gpu.skySampler);
        glUniform1i(program.uniform("uTexture"), 0);
        glUniform4f(program.uniform("uTint"), sky->color.r, sky->color.g, sky->color.b,
                    sky->color.a);
        glUniform2f(program.uniform("uTextureOffset"), sky->mainTextureOffset.x,
                    sky->mainTextureOffset.y);
    } else {
        // A solid colour is drawn as a gradient with equal ends, so it needs no program of its
        // own.
        const Color top = solid ? *solid : settings.skyTopColor;
        const Color bottom = solid ? *solid : settings.skyBottomColor;
        glUniform3f(program.uniform("uTop"), top.r, top.g, top.b);
        glUniform3f(program.uniform("uBottom"), bottom.r, bottom.g, bottom.b);
    }
    glDepthMask(GL_FALSE);
    glBindVertexArray(gpu.emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // A bound sampler overrides the settings of whatever texture is on its unit. Left in place, it
    // would also govern the mesh and sprite textures drawn next on unit 0.
    glBindSampler(0, 0);
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

// Turns the queue's meshes into one instance buffer and two lists of batches. It runs once per
// camera, before both calls of drawMeshBatches, which only read the result.
void RenderSystem::prepareMeshes(const RenderQueue& queue, const Camera& camera) {
    Gpu& gpu = *gpu_;
    gpu.instances.clear();
    gpu.batches.clear();
    gpu.opaqueBatches.clear();
    gpu.transparentBatches.clear();
    // The lists are emptied before this return, so a camera that sees no meshes does not draw the
    // batches of the one before it.
    if (queue.meshes.empty()) return;
    std::vector<const MeshDraw*>& opaque = gpu.opaque;
    std::vector<const MeshDraw*>& transparent = gpu.transparent;
    opaque.clear();
    transparent.clear();
    for (const MeshDraw& draw : queue.meshes) {
        (draw.material->isTransparent() ? transparent : opaque).push_back(&draw);
    }
    const Vec3 eye = camera.node()->position();
    // Measured to the origin of the mesh, the fourth column of its matrix, not to its surface. The
    // squared length sorts the same way and saves a root.
    auto distanceTo = [eye](const MeshDraw* d) {
        return (Vec3{d->model.m[3][0], d->model.m[3][1], d->model.m[3][2]} - eye).sqrLength();
    };
    // Opaque meshes grouped by mesh and texture, near to far within a group and the groups by
    // their nearest, so that what stands in front hides what is behind before it is shaded.
    std::sort(opaque.begin(), opaque.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        // Comparing addresses only brings equal meshes together; the order of the groups means
        // nothing yet and is settled by the last sort below.
        if (a->mesh->get() != b->mesh->get()) return a->mesh->get() < b->mesh->get();
        if (a->material->mainTexture.get() != b->material->mainTexture.get())
            return a->material->mainTexture.get() < b->material->mainTexture.get();
        return distanceTo(a) < distanceTo(b);
    });
    // See-through ones far to near, over everything else.
    std::sort(transparent.begin(), transparent.end(),
              [&](const MeshDraw* a, const MeshDraw* b) { return distanceTo(a) > distanceTo(b); });

    // Adds draws in their sorted order and starts a new batch whenever mesh, texture or pass
    // changes. Materials that differ only in colour, offset or emission still share a batch, as
    // those travel with each instance.
    auto append = [&](const std::vector<const MeshDraw*>& draws, bool isTransparent) {
        for (const MeshDraw* draw : draws) {
            const Material& m = *draw->material;
            MeshInstance instance{};
            std::copy(&draw->model.m[0][0], &draw->model.m[0][0] + 16, instance.model);
            instance.color[0] = m.color.r;
            instance.color[1] = m.color.g;
            instance.color[2] = m.color.b;
            instance.color[3] = m.color.a;
            instance.surface[0] = m.mainTextureOffset.x;
            instance.surface[1] = m.mainTextureOffset.y;
            instance.surface[2] = m.emission;
            Batch* last = gpu.batches.empty() ? nullptr : &gpu.batches.back();
            // Comparing the pass keeps the first see-through draw out of the last opaque batch
            // even when mesh and texture match.
            if (last != nullptr && last->transparent == isTransparent &&
                last->mesh->get() == draw->mesh->get() &&
                last->texture->get() == m.mainTexture.get()) {
                ++last->count;
            } else {
                // The size of the list is the index the instance is about to get, so the batch
                // must be added before the instance. Two draws of one kind followed by another
                // kind give batches of first 0, count 2 and first 2, count 1.
                gpu.batches.push_back({draw->mesh, &m.mainTexture, gpu.instances.size(), 1,
                                       isTransparent, distanceTo(draw)});
            }
            gpu.instances.push_back(instance);
        }
    };
    append(opaque, false);
    append(transparent, true);
    // Both passes share this upload, so the buffer must stay as it is until the see-through
    // batches are drawn.
    upload(gpu.instanceBuffer, gpu.instances);
    stats_.meshInstances += static_cast<int>(gpu.instances.size());
    for (const Batch& batch : gpu.batches) {
        (batch.transparent ? gpu.transparentBatches : gpu.opaqueBatches).push_back(&batch);
    }
    // See-through batches are left as they were added, since sorting them here would break their
    // far-to-near order.
    sortKeepingOrder(gpu.opaqueBatches,
                     [](const Batch* a, const Batch* b) { return a->nearest < b->nearest; });
}

void RenderSystem::drawMeshBatches(bool transparent, const Camera& camera,
                                   const RenderSettings& settings, const Mat4& viewProjection) {
    Gpu& gpu = *gpu_;
    const std::vector<const Batch*>& batches =
        transparent ? gpu.transparentBatches : gpu.opaqueBatches;
    if (batches.empty()) return;
    const Vec3 eye = camera.node()->position();
    const Light* light = Light::main();
    // The light's forward axis points the way the light travels, so it is reversed. Without a main
    // light a fixed direction from above is used.
    const Vec3 toLight =
        light != nullptr ? -light->node()->forward() : Vec3{-0.4f, 0.8f, 0.45f}.normalized();
    const Color lightColor = light != nullptr ? light->color : Color{};
    const float intensity = light != nullptr ? light->intensity : 1;
    const Color sky = settings.ambientSkyColor, ground = settings.ambientGroundColor;
    GlProgram* current = nullptr;
    glActiveTexture(GL_TEXTURE0);
    for (const Batch* batch : batches) {
        const bool textured = *batch->texture != nullptr;
        GlProgram& program = !textured            ? gpu.meshProgram
                             : batch->transparent ? gpu.texturedMeshProgram
                                                  : gpu.cutoutMeshProgram;
        // Uniforms belong to a program, so each switch sends them again; batches that keep the
        // program skip this.
        if (&program != current) {
            current = &program;
            program.use();
            glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                               &viewProjection.m[0][0]);
            setFog(program, eye, settings);
            setGrade(program);
            glUniform3f(program.uniform("uLightDir"), toLight.x, toLight.y, toLight.z);
            glUniform3f(program.uniform("uLightColor"), lightColor.r * intensity,
                        lightColor.g * intensity, lightColor.b * intensity);
            glUniform3f(program.uniform("uAmbientSky"), sky.r, sky.g, sky.b);
            glUniform3f(program.uniform("uAmbientGround"), ground.r, ground.g, ground.b);
            glUniform1i(program.uniform("uTexture"), 0);
        }
        const GpuMesh& mesh = gpu.resources.mesh(*batch->mesh);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
        // OpenGL ES 3.0 has no call that starts at a given instance, so the attributes are moved
        // to the batch's first one instead. For first = 2 the base is 2 * 96 = 192 bytes, and its
        // colour lies at 192 + 64 = 256.
        const std::size_t base = batch->first * sizeof(MeshInstance);
        // A matrix attribute takes one location per column: 3 to 6, each 16 bytes after the last.
        // They are set for every batch because two batches may share one mesh's vertex array.
        for (GLuint column = 0; column < 4; ++column) {
            setInstanceAttribute(3 + column, 4, sizeof(MeshInstance),
                                 base + offsetof(MeshInstance, model) + column * 16);
        }
        setInstanceAttribute(7, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, color));
        setInstanceAttribute(8, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, surface));
        if (textured) glBindTexture(GL_TEXTURE_2D, gpu.resources.texture(*batch->texture));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch->count));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
}

// Draws all ribbons in one call, so the order of the vertices in the buffer is the order in which
// they blend.
void RenderSystem::drawRibbons(RenderQueue& queue, const Camera& camera,
                               const RenderSettings& settings, const Mat4& viewProjection) {
    Gpu& gpu = *gpu_;
    if (queue.ribbons.empty()) return;
    sortKeepingOrder(queue.ribbons, [](const RibbonDraw& a, const RibbonDraw& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    gpu.ribbonVertices.clear();
    for (const RibbonDraw& ribbon : queue.ribbons) {
        // Ribbons were queued as they came and are copied out by sorting order. If one of order 5
        // holds vertices 0 to 5 and one of order 1 holds 6 to 17, the second is copied first, and
        // 18 vertices are drawn.
        const auto first = queue.ribbonVertices.begin() + static_cast<std::ptrdiff_t>(ribbon.first);
        gpu.ribbonVertices.insert(gpu.ribbonVertices.end(), first,
                                  first + static_cast<std::ptrdiff_t>(ribbon.count));
    }
    upload(gpu.ribbonBuffer, gpu.ribbonVertices);
    GlProgram& program = gpu.ribbonProgram;
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    setFog(program, camera.node()->position(), settings);
    setGrade(program);
    glBindVertexArray(gpu.ribbonArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(gpu.ribbonVertices.size()));
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

// Draws every particle as an instance of one square, blended in the order of the queue without
// sorting by distance.
void RenderSystem::drawParticles(const RenderQueue& queue, const Camera& camera,
                                 const RenderSettings& settings, const Mat4& viewProjection) {
    Gpu& gpu = *gpu_;
    if (queue.particles.empty()) return;
    gpu.particleInstances.clear();
    for (const ParticleDraw& p : queue.particles) {
        gpu.particleInstances.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                                         {p.color.r, p.color.g, p.color.b, p.color.a},
                                         p.round ? 1.0f : 0.0f});
    }
    upload(gpu.particleBuffer, gpu.particleInstances);
    stats_.particles += static_cast<int>(gpu.particleInstances.size());
    GlProgram& program = gpu.particleProgram;
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    setFog(program, camera.node()->position(), settings);
    setGrade(program);
    // The camera's own axes, for spreading the corners so that the squares face it.
    const Vec3 right = camera.node()->right(), up = camera.node()->up();
    glUniform3f(program.uniform("uCameraRight"), right.x, right.y, right.z);
    glUniform3f(program.uniform("uCameraUp"), up.x, up.y, up.z);
    glBindVertexArray(gpu.particleArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(gpu.particleInstances.size()));
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

// Sorts the sprites, packs their triangles into one buffer and draws them in as few calls as the
// order allows.
void RenderSystem::drawSprites(RenderQueue& queue, const Camera& camera,
                               const RenderSettings& settings, const Mat4& viewProjection) {
    Gpu& gpu = *gpu_;
    if (queue.sprites.empty()) return;
    const Vec3 eye = camera.node()->position();
    sortKeepingOrder(queue.sprites, [eye](const SpriteDraw& a, const SpriteDraw& b) {
        // The sorting order outweighs distance: a far sprite of order 2 is drawn over a near one
        // of order 1.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return (a.origin - eye).sqrLength() > (b.origin - eye).sqrLength();
    });
    // All sprites in one upload; runs of pieces that share a texture in one draw.
    gpu.spriteVertices.clear();
    gpu.spriteRuns.clear();
    for (const SpriteDraw& sprite : queue.sprites) {
        for (std::size_t i = sprite.firstPiece; i < sprite.firstPiece + sprite.pieceCount; ++i) {
            const SpritePiece& piece = queue.spritePieces[i];
            const auto first =
                queue.spriteVertices.begin() + static_cast<std::ptrdiff_t>(piece.first);
            const auto end =
                queue.spriteVertices.begin() + static_cast<std::ptrdiff_t>(queue.pieceEnd(i));
            // An empty piece is passed over before the texture is compared, so it cannot split a
            // run.
            if (first == end) continue;
            // Vertices are packed without gaps, so a run may reach across sprites. Textures A, A,
            // B, A in drawing order make three runs, because merging the last A with the first two
            // would draw it before B.
            if (gpu.spriteRuns.empty() ||
                gpu.spriteRuns.back().texture->get() != piece.texture.get()) {
                gpu.spriteRuns.push_back({&piece.texture, gpu.spriteVertices.size(), 0});
            }
            gpu.spriteVertices.insert(gpu.spriteVertices.end(), first, end);
            gpu.spriteRuns.back().count += static_cast<std::size_t>(end - first);
        }
    }
    if (gpu.spriteRuns.empty()) return;
    // Both programs get their uniforms up front, even if only one is used, so the loop below only
    // has to switch between them.
    for (GlProgram* program : {&gpu.spriteProgram, &gpu.textSpriteProgram}) {
        program->use();
        glUniformMatrix4fv(program->uniform("uViewProjection"), 1, GL_FALSE,
                           &viewProjection.m[0][0]);
        setFog(*program, eye, settings);
        setGrade(*program);
        glUniform1i(program->uniform("uTexture"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gpu.spriteArray);
    // Pulled towards the camera, so a label laid flat on a face is not lost in it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    upload(gpu.spriteBuffer, gpu.spriteVertices);
    const GlProgram* current = nullptr;
    for (const SpriteRun& run : gpu.spriteRuns) {
        const Texture* texture = run.texture->get();
        const bool text = texture != nullptr && texture->format == Texture::Format::DistanceField;
        const GlProgram& program = text ? gpu.textSpriteProgram : gpu.spriteProgram;
        if (&program != current) {
            program.use();
            current = &program;
        }
        glBindTexture(GL_TEXTURE_2D, gpu.resources.texture(*run.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Stretches the off-screen picture over its place on the window. No grade is set here, because the
// scene's shaders have already applied it.
void RenderSystem::drawPicture(int screenWidth, int screenHeight) {
    Gpu& gpu = *gpu_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The clear has to reach the whole window, not just a camera's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // the bars beside a letterboxed picture
    glViewport(screenX_, screenY_, screenWidth, screenHeight);
    // The window's depth buffer is not cleared here, so its contents must not decide what is
    // drawn. drawCamera turns the test on again.
    glDisable(GL_DEPTH_TEST);
    GlProgram& program = gpu.pictureProgram;
    program.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.sceneColor);
    // Here uPicture is a texture unit; in the programs that setGrade serves, the same name holds
    // four floats.
    glUniform1i(program.uniform("uPicture"), 0);
    glBindVertexArray(gpu.emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

}  // namespace platform
