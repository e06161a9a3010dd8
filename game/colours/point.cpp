/*
 * Runs a colour target from set-up through a matching hit to its return. A bullet of the same
 * colour sets destroyIt and opens the way at once, while update counts down the break and then
 * disables the component. Init and Respawn clear destroyIt to make the target whole again. The
 * material always follows pointColor through InitColor, so code that changes the colour has to
 * call it afterwards.
 */
#include "game/colours/point.h"

#include "framework/audio/sound_manager.h"
#include "game/colours/bullet.h"
#include "game/flow/game_manager.h"
#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void Point::onEnable() {
    // Rebuilt on each enabling, since the colliders of the previous one are still held.
    volumes_.clear();
    platform::walkTree(*node(), [this](platform::Node& n) {
        // A target nested below keeps its own volumes, so its whole branch is skipped. An untagged
        // node is only passed over: the walk goes on to its children, which may carry the tag.
        if (&n != node() && n.getComponent<Point>() != nullptr)
            return platform::WalkStep::SkipChildren;
        if (!n.compareTag("Point")) return platform::WalkStep::Continue;
        for (platform::Collider* c : n.getComponents<platform::Collider>())
            volumes_.emplace_back(c);
        return platform::WalkStep::Continue;
    });
    // Listed last, once the volumes are complete.
    platform::EnabledList<Point>::add(this);
}

void Point::onDisable() { platform::EnabledList<Point>::remove(this); }

void Point::Init() {
    MovingPathObject::Init();
    destroyIt = false;
    HidePointText();
    timerChangeColor = timeToChangeColor;
    InitColor();
    // Runs after InitColor, so the path line takes the colour of the material just set and not of
    // the one before it.
    if (!pathPoints.empty() && line) {
        const platform::Material* source =
            meshRenderer ? meshRenderer->sharedMaterial().get() : yellowMaterial.get();
        if (source != nullptr) {
            line->startColor = source->color;
            line->endColor = source->color;
        }
    }
}

void Point::InitColor() {
    if (!meshRenderer) return;
    // A colour with no entry in the array, or an empty entry, leaves the current material in
    // place.
    if (auto material = MaterialFor(obstacleMaterial, pointColor))
        meshRenderer->setSharedMaterial(std::move(material));
}

void Point::Respawn() {
    // A path needs at least two points to travel along; with fewer, canMove keeps its value.
    if (pathPoints.size() > 1) canMove = true;
    node()->setActive(true);
    HidePointText();
    destroyIt = false;
    timerToDestroy = timeToDestroy;
    if (boxCollider) boxCollider->setEnabled(true);
    setEnabled(true);
    // This is the shared material, so the opacity written here shows on everything that uses it.
    if (meshRenderer && meshRenderer->sharedMaterial()) meshRenderer->sharedMaterial()->color.a = 1;
    // The break animation hides the target; a target that is solid again must show.
    if (anim) anim->setTrigger("Respawn");
}

void Point::update() {
    MovingPathObject::update();
    const float dt = platform::Time::deltaTime();
    // A breaking target no longer changes colour, as this branch returns early. The countdown
    // leaves time for the break to be seen: from 0.5 s with frames of 0.2 s it reads 0.3, 0.1,
    // then -0.1, and the third frame disables the component.
    if (destroyIt) {
        timerToDestroy -= dt;
        if (timerToDestroy <= 0) {
            setEnabled(false);
            if (boxCollider) boxCollider->setEnabled(false);
        }
        return;
    }
    if (!autoChangeColor) return;
    timerChangeColor -= dt;
    if (timerChangeColor <= 0) {
        // Cycles through the first three colours only: 0, 1, 2, then 0 again. A target starting as
        // VIOLET goes to (3 + 1) % 3 = 1, RED, and one starting as GREY to 5 % 3 = 2, BLUE;
        // neither returns to its first colour.
        pointColor = static_cast<eCOLOR_POINT>((pointColor + 1) % 3);
        InitColor();
        // Starts a full period again and drops the overshoot: if a 2 s period ends 0.03 s late,
        // the next one still lasts 2 s.
        timerChangeColor = timeToChangeColor;
    }
}

void Point::onCollisionEnter(const platform::Collision& collision) {
    if (collision.node == nullptr || !collision.node->compareTag("Bullet")) return;
    Bullet* bullet = collision.node->getComponent<Bullet>();
    if (bullet == nullptr) return;
    if (bullet->pointColor != pointColor) {
        // The rules leave the target as it is; the player still sees and hears the miss, but
        // not a rival's.
        if (feedback && !bullet->ShotByRival()) feedback->WrongColor();
        return;
    }
    destroyIt = true;
    // Switched off now and not at the end of the countdown, so the shots that follow fly through
    // while the break still plays.
    if (boxCollider) boxCollider->setEnabled(false);
    // The bullet is still asked ShotByRival below, so Absorb must not clear that flag.
    bullet->Absorb();
    if (anim) anim->setTrigger("TouchedOK");
    // A rival's break opens the way for everyone; only the player's fills the fever.
    if (bullet->ShotByRival()) return;
    VantorGameEngine::SoundManager::Instance()->PlaySound(&goodColorSfx);
    GameManager* game = GameManager::Instance();
    // Must come before nbFever is read: the test for zero below tells a meter this hit has just
    // filled and emptied from one still filling.
    game->IncreaseFever();
    if (feedback) {
        const platform::Material* shown =
            meshRenderer ? meshRenderer->sharedMaterial().get() : nullptr;
        // A meter that has just emptied was filled by this hit.
        feedback->Broke(shown != nullptr ? shown->color : platform::Color{}, game->nbFever == 0);
    }
}

void Point::HidePointText() {
    if (pointText && pointText->tweenObj) pointText->tweenObj->setActive(false);
}

// Shows the pop-up and the fade for a touch in the target's own colour; another colour does
// nothing. The casts give the two tween types one pointer type for the loop, and each tween's
// object is activated before its launch because HidePointText may have switched it off.
void Point::TouchByPlayer(eCOLOR_POINT color) {
    if (color != pointColor) return;
    for (VantorGameEngine::TweenBase* tween :
         {static_cast<VantorGameEngine::TweenBase*>(pointText.get()),
          static_cast<VantorGameEngine::TweenBase*>(tweenAlpha.get())}) {
        if (tween == nullptr) continue;
        if (tween->tweenObj) tween->tweenObj->setActive(true);
        tween->Launch();
    }
    haveBeenTouched = true;
}

const char* colorName(Point::eCOLOR_POINT color) {
    switch (color) {
        case Point::YELLOW:
            return "yellow";
        case Point::RED:
            return "red";
        case Point::BLUE:
            return "blue";
        case Point::VIOLET:
            return "violet";
        case Point::GREY:
            return "grey";
    }
    // Reached only by a value outside the five, which an enumeration based on int can hold.
    return "unknown";
}

void reflect(platform::TypeBuilder<Point::eCOLOR_POINT>& type) {
    type.name("VantorGame.Point.eCOLOR_POINT")
        .values({{"YELLOW", Point::YELLOW},
                 {"RED", Point::RED},
                 {"BLUE", Point::BLUE},
                 {"VIOLET", Point::VIOLET},
                 {"GREY", Point::GREY}});
}

void Point::reflect(platform::TypeBuilder<Point>& type) {
    type.name("VantorGame.Point")
        .base<MovingPathObject>()
        .field("yellowMaterial", &Point::yellowMaterial)
        .field("obstacleMaterial", &Point::obstacleMaterial)
        .field("meshRenderer", &Point::meshRenderer)
        .field("autoChangeColor", &Point::autoChangeColor)
        .field("timeToChangeColor", &Point::timeToChangeColor)
        .field("haveBeenTouched", &Point::haveBeenTouched)
        .field("timeToDestroy", &Point::timeToDestroy)
        .field("boxCollider", &Point::boxCollider)
        .field("anim", &Point::anim)
        .field("goodColorSfx", &Point::goodColorSfx)
        .field("pointColor", &Point::pointColor)
        .field("pointText", &Point::pointText)
        .field("tweenAlpha", &Point::tweenAlpha)
        .field("textnbPoint", &Point::textnbPoint)
        .field("feedback", &Point::feedback)
        .operation("TouchByPlayer", &Point::TouchByPlayer);
}

}  // namespace VantorGame
