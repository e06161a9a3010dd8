#include "platform/render/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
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
#include "platform/render/vertex_attributes.h"
#include "platform/render/window_system.h"

namespace platform {
namespace {

struct MeshInstance {
    float model[16];
    float color[4];
    float uvOffset[4];
};

struct ParticleInstance {
    float positionSize[4];
    float color[4];
    float round;
};

// Consecutive sprite triangles of one texture.
struct SpriteRun {
    const std::shared_ptr<Texture>* texture;
    std::size_t first;
    std::size_t count;
};

struct Batch {
    const std::shared_ptr<Mesh>* mesh;
    const std::shared_ptr<Texture>* texture;
    std::size_t first;
    std::size_t count;
    bool transparent;
};

template <class T>
void upload(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STREAM_DRAW);
}

void setFog(GlProgram& program, Vec3 cameraPosition, const RenderSettings& settings) {
    glUniform3f(program.uniform("uCameraPos"), cameraPosition.x, cameraPosition.y,
                cameraPosition.z);
    glUniform4f(program.uniform("uFog"), settings.fogStartDistance, settings.fogEndDistance,
                settings.fog ? 1.0f : 0.0f, 0);
    glUniform3f(program.uniform("uFogColor"), settings.fogColor.r, settings.fogColor.g,
                settings.fogColor.b);
}

}  // namespace

struct RenderSystem::Gpu {
    GlProgram meshProgram{shaders::kMeshVertex, shaders::kMeshFragment, "mesh"};
    GlProgram particleProgram{shaders::kParticleVertex, shaders::kParticleFragment, "particle"};
    GlProgram ribbonProgram{shaders::kRibbonVertex, shaders::kRibbonFragment, "ribbon"};
    GlProgram spriteProgram{shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite"};
    GlProgram skyProgram{shaders::kFullScreenVertex, shaders::kSkyFragment, "sky"};
    GlProgram postProgram{shaders::kFullScreenVertex, shaders::kPostFragment, "post"};
    GpuResources resources;
    GLuint instanceBuffer = 0;
    GLuint particleArray = 0, particleCorners = 0, particleBuffer = 0;
    GLuint ribbonArray = 0, ribbonBuffer = 0;
    GLuint spriteArray = 0, spriteBuffer = 0;
    GLuint emptyArray = 0;  // full-screen passes make their vertices from gl_VertexID
    GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    std::vector<MeshInstance> instances;
    std::vector<ParticleInstance> particleInstances;
    std::vector<RibbonVertex> ribbonVertices;
    std::vector<SpriteVertex> spriteVertices;
    std::vector<SpriteRun> spriteRuns;
    std::vector<Batch> batches;
    // Kept from frame to frame for their room.
    RenderQueue queue;
    std::vector<Camera*> cameras;
    std::vector<SceneDrawable*> drawables;
    std::vector<const MeshDraw*> opaque, transparent;

    Gpu() {
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &emptyArray);

        glGenVertexArrays(1, &particleArray);
        glBindVertexArray(particleArray);
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                                 -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
        glGenBuffers(1, &particleCorners);
        glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        setVertexAttribute(0, 2, 0, 0);
        glGenBuffers(1, &particleBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        setInstanceAttribute(1, 4, sizeof(ParticleInstance),
                             offsetof(ParticleInstance, positionSize));
        setInstanceAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color));
        setInstanceAttribute(3, 1, sizeof(ParticleInstance), offsetof(ParticleInstance, round));

        bindNewVertexArray(ribbonArray, ribbonBuffer);
        setVertexAttribute(0, 3, sizeof(RibbonVertex), offsetof(RibbonVertex, position));
        setVertexAttribute(1, 4, sizeof(RibbonVertex), offsetof(RibbonVertex, color));

        bindNewVertexArray(spriteArray, spriteBuffer);
        setVertexAttribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
        setVertexAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
        setVertexAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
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
    }

    void releaseSceneTarget() {
        glDeleteFramebuffers(1, &sceneFramebuffer);
        glDeleteTextures(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        sceneFramebuffer = sceneColor = sceneDepth = 0;
    }

    // The off-screen picture the post effect reads, at the size of the screen.
    void bindSceneTarget(int width, int height) {
        if (sceneFramebuffer == 0 || width != sceneWidth || height != sceneHeight) {
            releaseSceneTarget();
            sceneWidth = width;
            sceneHeight = height;
            glGenTextures(1, &sceneColor);
            glBindTexture(GL_TEXTURE_2D, sceneColor);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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

RenderSystem::RenderSystem(WindowSystem& window) : window_(window), gpu_(std::make_unique<Gpu>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::render(Application& app) {
    Gpu& gpu = *gpu_;
    stats_ = {};
    const int width = app.screenWidth(), height = app.screenHeight();
    const PostProcessVolume* volume = PostProcessVolume::active();
    screenX_ = app.screenOriginX();
    screenY_ = app.screenOriginY();
    targetX_ = volume != nullptr ? 0 : screenX_;
    targetY_ = volume != nullptr ? 0 : screenY_;
    if (volume != nullptr) {
        gpu.bindSceneTarget(width, height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    gpu.cameras = Camera::allCameras();
    sortKeepingOrder(gpu.cameras,
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const RenderSettings& settings = RenderSettings::current();
    for (const Camera* camera : gpu.cameras) drawCamera(*camera, settings, width, height);

    if (volume != nullptr) applyPostEffect(*volume, width, height);
    gpu.resources.collectGarbage();
    window_.frameRendered();
}

void RenderSystem::drawCamera(const Camera& camera, const RenderSettings& settings, int screenWidth,
                              int screenHeight) {
    ++stats_.cameras;
    const auto x = targetX_ + static_cast<GLint>(camera.rect.x * static_cast<float>(screenWidth));
    const auto y = targetY_ + static_cast<GLint>(camera.rect.y * static_cast<float>(screenHeight));
    const GLsizei w = camera.pixelWidth(), h = camera.pixelHeight();
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            drawSky(settings);
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    RenderQueue& queue = gpu_->queue;
    queue.reset(camera.node()->position());
    for (const Renderer* renderer : Renderer::allRenderers()) {
        if (camera.seesLayer(renderer->node()->layer())) renderer->submit(queue);
    }
    // A copy: a drawable may lay out nodes, which must not change the list under the walk.
    gpu_->drawables = SceneDrawable::all();
    for (SceneDrawable* drawable : gpu_->drawables) drawable->submit(queue, camera);
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    drawMeshes(queue, camera, settings, viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawRibbons(queue, camera, settings, viewProjection);
    drawParticles(queue, camera, settings, viewProjection);
    drawSprites(queue, camera, settings, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::drawSky(const RenderSettings& settings) {
    Gpu& gpu = *gpu_;
    gpu.skyProgram.use();
    const Color top = settings.skyTopColor, bottom = settings.skyBottomColor;
    glUniform3f(gpu.skyProgram.uniform("uTop"), top.r, top.g, top.b);
    glUniform3f(gpu.skyProgram.uniform("uBottom"), bottom.r, bottom.g, bottom.b);
    const std::shared_ptr<Texture> noTexture;
    const Material* sky = settings.skybox.get();
    const bool textured = sky != nullptr && sky->mainTexture != nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.resources.texture(textured ? sky->mainTexture : noTexture));
    glUniform1i(gpu.skyProgram.uniform("uTexture"), 0);
    glUniform1i(gpu.skyProgram.uniform("uTextured"), textured ? 1 : 0);
    const Color tint = textured ? sky->color : Color{};
    glUniform4f(gpu.skyProgram.uniform("uTint"), tint.r, tint.g, tint.b, tint.a);
    const Vec2 offset = textured ? sky->mainTextureOffset : Vec2{};
    glUniform2f(gpu.skyProgram.uniform("uTextureOffset"), offset.x, offset.y);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(gpu.emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void RenderSystem::drawMeshes(const RenderQueue& queue, const Camera& camera,
                              const RenderSettings& settings, const Mat4& viewProjection) {
    Gpu& gpu = *gpu_;
    if (queue.meshes.empty()) return;
    // Opaque meshes grouped by mesh and texture; see-through ones far to near, after them.
    std::vector<const MeshDraw*>& opaque = gpu.opaque;
    std::vector<const MeshDraw*>& transparent = gpu.transparent;
    opaque.clear();
    transparent.clear();
    for (const MeshDraw& draw : queue.meshes) {
        (draw.material->isTransparent() ? transparent : opaque).push_back(&draw);
    }
    std::sort(opaque.begin(), opaque.end(), [](const MeshDraw* a, const MeshDraw* b) {
        if (a->mesh->get() != b->mesh->get()) return a->mesh->get() < b->mesh->get();
        return a->material->mainTexture.get() < b->material->mainTexture.get();
    });
    const Vec3 eye = camera.node()->position();
    auto distanceTo = [eye](const MeshDraw* d) {
        return (Vec3{d->model.m[3][0], d->model.m[3][1], d->model.m[3][2]} - eye).sqrLength();
    };
    std::sort(transparent.begin(), transparent.end(),
              [&](const MeshDraw* a, const MeshDraw* b) { return distanceTo(a) > distanceTo(b); });

    gpu.instances.clear();
    gpu.batches.clear();
    auto append = [&](const std::vector<const MeshDraw*>& draws, bool isTransparent) {
        for (const MeshDraw* draw : draws) {
            const Material& m = *draw->material;
            MeshInstance instance{};
            std::copy(&draw->model.m[0][0], &draw->model.m[0][0] + 16, instance.model);
            instance.color[0] = m.color.r;
            instance.color[1] = m.color.g;
            instance.color[2] = m.color.b;
            instance.color[3] = m.color.a;
            instance.uvOffset[0] = m.mainTextureOffset.x;
            instance.uvOffset[1] = m.mainTextureOffset.y;
            Batch* last = gpu.batches.empty() ? nullptr : &gpu.batches.back();
            if (last != nullptr && last->transparent == isTransparent &&
                last->mesh->get() == draw->mesh->get() &&
                last->texture->get() == m.mainTexture.get()) {
                ++last->count;
            } else {
                gpu.batches.push_back(
                    {draw->mesh, &m.mainTexture, gpu.instances.size(), 1, isTransparent});
            }
            gpu.instances.push_back(instance);
        }
    };
    append(opaque, false);
    append(transparent, true);
    upload(gpu.instanceBuffer, gpu.instances);
    stats_.meshInstances += static_cast<int>(gpu.instances.size());

    GlProgram& program = gpu.meshProgram;
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    setFog(program, eye, settings);
    const Light* light = Light::main();
    const Vec3 toLight =
        light != nullptr ? -light->node()->forward() : Vec3{-0.4f, 0.8f, 0.45f}.normalized();
    const Color lightColor = light != nullptr ? light->color : Color{};
    const float intensity = light != nullptr ? light->intensity : 1;
    glUniform3f(program.uniform("uLightDir"), toLight.x, toLight.y, toLight.z);
    glUniform3f(program.uniform("uLightColor"), lightColor.r * intensity, lightColor.g * intensity,
                lightColor.b * intensity);
    const Color sky = settings.ambientSkyColor, ground = settings.ambientGroundColor;
    glUniform3f(program.uniform("uAmbientSky"), sky.r, sky.g, sky.b);
    glUniform3f(program.uniform("uAmbientGround"), ground.r, ground.g, ground.b);
    glUniform1i(program.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    for (const Batch& batch : gpu.batches) {
        const GpuMesh& mesh = gpu.resources.mesh(*batch.mesh);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
        const std::size_t base = batch.first * sizeof(MeshInstance);
        for (GLuint column = 0; column < 4; ++column) {
            setInstanceAttribute(3 + column, 4, sizeof(MeshInstance),
                                 base + offsetof(MeshInstance, model) + column * 16);
        }
        setInstanceAttribute(7, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, color));
        setInstanceAttribute(8, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, uvOffset));
        glBindTexture(GL_TEXTURE_2D, gpu.resources.texture(*batch.texture));
        // An opaque texture with holes (a symbol on its own quad) draws only its shape.
        glUniform1f(program.uniform("uCutout"), batch.transparent ? 0.0f : 0.5f);
        if (batch.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void RenderSystem::drawRibbons(RenderQueue& queue, const Camera& camera,
                               const RenderSettings& settings, const Mat4& viewProjection) {
    Gpu& gpu = *gpu_;
    if (queue.ribbons.empty()) return;
    sortKeepingOrder(queue.ribbons, [](const RibbonDraw& a, const RibbonDraw& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    gpu.ribbonVertices.clear();
    for (const RibbonDraw& ribbon : queue.ribbons) {
        const auto first = queue.ribbonVertices.begin() + static_cast<std::ptrdiff_t>(ribbon.first);
        gpu.ribbonVertices.insert(gpu.ribbonVertices.end(), first,
                                  first + static_cast<std::ptrdiff_t>(ribbon.count));
    }
    upload(gpu.ribbonBuffer, gpu.ribbonVertices);
    GlProgram& program = gpu.ribbonProgram;
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    setFog(program, camera.node()->position(), settings);
    glBindVertexArray(gpu.ribbonArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(gpu.ribbonVertices.size()));
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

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
    const Vec3 right = camera.node()->right(), up = camera.node()->up();
    glUniform3f(program.uniform("uCameraRight"), right.x, right.y, right.z);
    glUniform3f(program.uniform("uCameraUp"), up.x, up.y, up.z);
    glBindVertexArray(gpu.particleArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(gpu.particleInstances.size()));
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

void RenderSystem::drawSprites(RenderQueue& queue, const Camera& camera,
                               const RenderSettings& settings, const Mat4& viewProjection) {
    Gpu& gpu = *gpu_;
    if (queue.sprites.empty()) return;
    const Vec3 eye = camera.node()->position();
    sortKeepingOrder(queue.sprites, [eye](const SpriteDraw& a, const SpriteDraw& b) {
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
            if (first == end) continue;
            if (gpu.spriteRuns.empty() ||
                gpu.spriteRuns.back().texture->get() != piece.texture.get()) {
                gpu.spriteRuns.push_back({&piece.texture, gpu.spriteVertices.size(), 0});
            }
            gpu.spriteVertices.insert(gpu.spriteVertices.end(), first, end);
            gpu.spriteRuns.back().count += static_cast<std::size_t>(end - first);
        }
    }
    if (gpu.spriteRuns.empty()) return;
    GlProgram& program = gpu.spriteProgram;
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    setFog(program, eye, settings);
    glUniform1i(program.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gpu.spriteArray);
    // Pulled towards the camera, so a label laid flat on a face is not lost in it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    upload(gpu.spriteBuffer, gpu.spriteVertices);
    for (const SpriteRun& run : gpu.spriteRuns) {
        glBindTexture(GL_TEXTURE_2D, gpu.resources.texture(*run.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void RenderSystem::applyPostEffect(const PostProcessVolume& volume, int screenWidth,
                                   int screenHeight) {
    Gpu& gpu = *gpu_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // the bars beside a letterboxed picture
    glViewport(screenX_, screenY_, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    GlProgram& program = gpu.postProgram;
    program.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.sceneColor);
    glUniform1i(program.uniform("uScene"), 0);
    glUniform1f(program.uniform("uExposure"), volume.exposure);
    glUniform1f(program.uniform("uContrast"), volume.contrast);
    glUniform1f(program.uniform("uSaturation"), volume.saturation);
    glUniform3f(program.uniform("uColorFilter"), volume.colorFilter.r, volume.colorFilter.g,
                volume.colorFilter.b);
    glUniform2f(program.uniform("uVignette"), volume.vignetteIntensity, volume.vignetteSmoothness);
    glBindVertexArray(gpu.emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

}  // namespace platform
