/*
 * Mirrors the enabled state of the countdown label onto the label of its own node, filled with the
 * current level's title. awake finds that label; update polls the countdown and acts only when its
 * state flips.
 */
#include "game/menus/countdown_title.h"

#include "game/race/level_title.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void CountdownTitle::awake() { label_ = getComponent<platform::Text>(); }

void CountdownTitle::update() {
    platform::Text* label = label_.get();
    if (label == nullptr) return;
    const bool counting = countdown && countdown->enabled();
    if (counting == shown_) return;
    shown_ = counting;
    // Looked up as each countdown starts: the level scene is replaced between races.
    if (counting) label->setText(LevelTitle::Current());
    // An empty title keeps the label off through the whole countdown, although shown_ is true.
    label->setEnabled(counting && !label->text.empty());
}

void CountdownTitle::reflect(platform::TypeBuilder<CountdownTitle>& type) {
    type.name("VantorGame.Menus.CountdownTitle").field("countdown", &CountdownTitle::countdown);
}

}  // namespace VantorGame::Menus
