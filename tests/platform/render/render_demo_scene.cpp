/*
 * Fills a scene with a small animated show of the renderer: lit meshes, a see-through surface, a
 * trail, a line, particles, render settings and post effects. buildRenderDemo creates the nodes in
 * the scene it is given, through helpers that add a node, colour a material and place a mesh. Two
 * components then move the camera and the bullet in each update, scaled by the frame time. The
 * road runs along +X from 0 to 120 with its surface at y 0, and the other positions are chosen
 * against that.
 */
#include "render_demo_scene.h"

#include <cmath>
#include <memory>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"

namespace platform {
namespace {

constexpr Color kYellow{1.0f, 0.788f, 0.2f};
constexpr Color kRed{0.949f, 0.329f, 0.357f};
constexpr Color kBlue{0.184f, 0.502f, 0.929f};
constexpr Color kViolet{0.608f, 0.318f, 0.878f};
constexpr Color kGrey{0.541f, 0.580f, 0.651f};
constexpr Color kRoad{0.96f, 0.95f, 0.93f};
// Used both to place the block and to aim the camera, so the two cannot drift apart.
constexpr Vec3 kRedBlockPosition{20, 1, 0};

// Drifts the camera forward while it keeps the red block in the middle of the picture.
class DemoCameraDrift : public Component {
public:
    void update() override {
        Node& n = *node();
        n.setPosition(n.position() + Vec3{1.5f, 0, 0} * Time::deltaTime());
        // Aims after moving, so the view matches this frame's position and not the last one's.
        n.lookAt(kRedBlockPosition);
    }
};

// Flies along +X and starts again from the beginning, so its trail keeps streaming.
class DemoBulletFlight : public Component {
public:
    void update() override {
        Node& n = *node();
        Vec3 p = n.position() + Vec3{30, 0, 0} * Time::deltaTime();
        // A lap from 8 to 110 at 30 units per second takes 3.4 seconds.
        if (p.x > 110) {
            p.x = 8;
            // Without this the trail would keep its old points and draw a streak back along the
            // road to the start. The bullet also flies without a trail component.
            if (auto* trail = n.getComponent<TrailRenderer>()) trail->clear();
        }
        // The height is computed from x and not added up, so it stays within 0.7 to 1.3 whatever
        // the frame rate.
        n.setPosition({p.x, 1.0f + 0.3f * std::sin(p.x * 0.3f), p.z});
    }
};

// Makes a new material per call. Nodes share one when they are handed the same pointer, and a
// change to it then shows on them together.
std::shared_ptr<Material> colored(Color color) {
    auto material = std::make_shared<Material>();
    material->color = color;
    return material;
}

Node* add(Scene& scene, const char* name) {
    Node* node = Node::createDetached(name);
    // Attaching to the scene passed in, with no parent, makes the node a root of that scene.
    node->attach(nullptr, &scene);
    return node;
}

Node* block(Scene& scene, const char* name, const std::shared_ptr<Mesh>& mesh,
            const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale) {
    Node* node = add(scene, name);
    node->setPosition(position);
    node->setLocalScale(scale);
    auto* renderer = node->addComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->setSharedMaterial(material);
    return node;
}

}  // namespace

void buildRenderDemo(Scene& scene) {
    const auto box = Mesh::box();
    const auto torus = Mesh::torus(0.12f);
    const Color palette[] = {kYellow, kRed, kBlue, kViolet, kGrey};
    std::shared_ptr<Material> paints[5];
    // Five paints for five palette entries; the two arrays and this loop have to keep the same
    // length.
    for (int i = 0; i < 5; ++i) paints[i] = colored(palette[i]);

    add(scene, "Render Settings")->addComponent<RenderSettings>();
    // The sun stays at the origin, so the point given to lookAt doubles as the direction of its
    // light.
    Node* sun = add(scene, "Sun");
    // From the upper left of the picture: above, and towards +Z (the screen's left).
    sun->lookAt(Vec3{0.35f, -1.0f, -0.7f});
    sun->addComponent<Light>();
    add(scene, "Post Effects")->addComponent<PostProcessVolume>();

    Node* cameraNode = add(scene, "Main Camera");
    cameraNode->setTag("MainCamera");
    cameraNode->setPosition({-12, 7, 0});
    cameraNode->lookAt(kRedBlockPosition);
    auto* camera = cameraNode->addComponent<Camera>();
    camera->fieldOfView = 35;
    cameraNode->addComponent<DemoCameraDrift>();

    // A floating road with lane marks and low rails.
    block(scene, "Road", box, colored(kRoad), {60, -0.25f, 0}, {120, 0.5f, 7});
    const auto marks = colored({0.88f, 0.87f, 0.86f});
    // The marks separate lanes centred on z -2.3, 0 and 2.3. They are 0.02 high and centred at
    // 0.01, so they lie on the road's surface instead of sharing its plane.
    for (float z : {-1.17f, 1.17f})
        block(scene, "Lane Mark", box, marks, {60, 0.01f, z}, {118, 0.02f, 0.08f});
    const auto rails = colored({0.80f, 0.82f, 0.90f});
    // The road ends at z 3.5 and a rail is 0.2 wide, so a centre at 3.6 sets it flush against the
    // edge.
    for (float z : {-3.6f, 3.6f})
        block(scene, "Rail", box, rails, {60, 0.25f, z}, {120, 0.5f, 0.2f});

    block(scene, "Red Block", box, paints[1], kRedBlockPosition, {2, 2, 2});
    for (int row = 0; row < 2; ++row) {
        for (int lane = 0; lane < 3; ++lane) {
            const float x = 45.0f + 30.0f * static_cast<float>(row);
            // The index wraps round the five paints: the first row takes 2, 3, 4 and the second 0,
            // 1, 2. The colours thus differ within a row.
            block(scene, "Target", box, paints[(row * 3 + lane + 2) % 5],
                  {x, 1, 2.3f * static_cast<float>(lane - 1)}, {1.8f, 2, 1.8f});
        }
    }

    // A portal: an arch with a see-through window and sparkles of its colour.
    Node* portal = block(scene, "Portal", torus, paints[2], {32, 2.2f, 0}, {5.5f, 5.5f, 4});
    portal->setEulerAngles({0, 90, 0});
    // A material of its own: lowering the alpha on paints[2] would turn the arch and the blue
    // targets see-through as well.
    auto window = colored(kBlue);
    window->color.a = 0.3f;
    Node* pane =
        block(scene, "Portal Window", Mesh::sphere(), window, {32, 2.2f, 0}, {0.1f, 4.6f, 4.6f});
    // Position and scale were given while the pane was still a root, so they are in scene units
    // and not in those of the scaled portal.
    pane->setParent(portal);
    auto* sparkles = add(scene, "Portal Sparkles")->addComponent<ParticleSystem>();
    sparkles->node()->setPosition({32, 0.5f, 0});
    sparkles->startColor = {0.6f, 0.8f, 1.0f, 1};
    sparkles->emissionRate = 40;
    sparkles->startSpeed = 2.5f;
    sparkles->startSize = 0.25f;
    sparkles->coneAngle = 40;
    sparkles->round = true;

    const auto gold = colored({0.98f, 0.75f, 0.15f});
    for (int i = 0; i < 6; ++i) {
        Node* coin = block(scene, "Coin", torus, gold,
                           {8.0f + 2.0f * static_cast<float>(i), 1, -2.3f}, {0.9f, 0.9f, 2});
        // The yaw grows by 20 degrees per coin, from 90 to 190, so the row shows the ring from
        // several sides.
        coin->setEulerAngles({0, 90.0f + 20.0f * static_cast<float>(i), 0});
    }

    Node* bullet =
        block(scene, "Bullet", Mesh::sphere(), paints[0], {8, 1, 2.3f}, {0.4f, 0.4f, 0.4f});
    // The start at x 8 is also where the flight begins again after a lap.
    bullet->addComponent<DemoBulletFlight>();
    auto* trail = bullet->addComponent<TrailRenderer>();
    trail->startColor = kYellow;
    trail->startWidth = 0.35f;

    auto* path = add(scene, "Path Line")->addComponent<LineRenderer>();
    // Three corners, closed into a triangle by loop. A height of 0.1 keeps the line above the road
    // and the lane marks.
    path->positions = {{45, 0.1f, -2.3f}, {52, 0.1f, 0}, {45, 0.1f, 2.3f}};
    path->startColor = path->endColor = kViolet;
    path->loop = true;
    path->startWidth = path->endWidth = 0.15f;

    auto* confetti = add(scene, "Confetti")->addComponent<ParticleSystem>();
    confetti->node()->setPosition({90, 0.5f, 0});
    // Takes a list of colours, where the sparkles above set a single startColor.
    confetti->startColors = {kYellow, kRed, kBlue, kViolet, kGrey};
    confetti->emissionRate = 60;
    confetti->burstCount = 80;
    confetti->startSpeed = 12;
    confetti->startLifetime = 3;
    confetti->gravityModifier = 0.6f;
    confetti->coneAngle = 30;
}

}  // namespace platform
