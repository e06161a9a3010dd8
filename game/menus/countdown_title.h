#pragma once
// The level's title under the start countdown (a lesson, a set piece's name): shown while the
// countdown is, on the label of its node, and only when the level has one.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class CountdownTitle : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<CountdownTitle>& type);

    platform::Ref<platform::Text> countdown;

    void awake() override;
    void update() override;

private:
    platform::Ref<platform::Text> label_;
    bool shown_ = false;
};

}  // namespace VantorGame::Menus
