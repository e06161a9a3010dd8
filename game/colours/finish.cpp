#include "game/colours/finish.h"

#include <cmath>
#include <string>

#include "framework/audio/sound_manager.h"
#include "game/colours/bullet.h"
#include "game/flow/game_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/float_text.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"

namespace VantorGame {
namespace {

// A pad shakes for a hit on the board, the harder the nearer the centre (6 points).
float hitRumble(int points) { return 0.25f + 0.1f * static_cast<float>(points); }
constexpr float kHitRumbleSeconds = 0.3f;

}  // namespace

void Finish::start() {
    MovingPathObject::start();
    targetSegmentSize = node()->lossyScale().x * 0.07777777f;
    targetSegmentMidSize = targetSegmentSize * 0.5f;
    platform::Log::info("target size" + platform::floatToString(targetSegmentSize));
}

int Finish::PointsAt(float distance) const {
    const float mid = targetSegmentMidSize;
    const float size = targetSegmentSize;
    if (distance <= mid) return 6;
    if (distance <= mid + size) return 4;
    if (distance <= mid + 2 * size) return 3;
    if (distance <= mid + 3 * size) return 2;
    return 1;
}

// The racer's volume is a trigger, so it meets the board as a trigger contact, never as a
// collision.
void Finish::onTriggerEnter(platform::Collider& other) {
    if (!other.node()->compareTag("Player")) return;
    if (auto* racer = other.node()->getComponent<ControlPlayer>())
        racer->DieOf({DeathCause::Kind::Board});
}

void Finish::onCollisionEnter(const platform::Collision& collision) {
    if (collision.node == nullptr || !collision.node->compareTag("Bullet") ||
        collision.contacts.empty())
        return;
    // The board is the player's to shoot: a rival's bullet neither scores nor uses it up.
    if (const Bullet* bullet = collision.node->getComponent<Bullet>();
        bullet != nullptr && bullet->ShotByRival())
        return;
    canMove = false;
    if (boxCollider) boxCollider->setEnabled(false);
    const platform::Vec3 c = collision.contacts.front().point;
    const platform::Vec3 f = node()->position();
    // Distance in the board's plane: the track runs along x, so the depth of the hit is x.
    const float d = std::sqrt((f.y - c.y) * (f.y - c.y) + (f.z - c.z) * (f.z - c.z));
    const int points = PointsAt(d);
    platform::Log::info("Dist " + platform::floatToString(d) + "point " + std::to_string(points));
    GameManager::Instance()->IncreaseScore(points);
    VantorGameEngine::SoundManager::Instance()->PlaySound(&goodColorSfx);
    platform::Input::rumble({hitRumble(points), kHitRumbleSeconds});
    if (anim) anim->setTrigger("TouchedOK");
    if (textnbPoint) textnbPoint->setText("X" + std::to_string(points));
}

void Finish::reflect(platform::TypeBuilder<Finish>& type) {
    type.name("VantorGame.Finish").base<Point>();
}

}  // namespace VantorGame
