#pragma once
// At most one of its toggles is on; without allowSwitchOff the one that is on cannot be
// clicked off.

#include <vector>

#include "platform/core/component.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
public:
    static void reflect(TypeBuilder<ToggleGroup>& type);

    bool allowSwitchOff = false;

    [[nodiscard]] bool anyTogglesOn() const;
    [[nodiscard]] const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    // Turns every other toggle off.
    void turnedOn(const Toggle& toggle);

    std::vector<Toggle*> toggles_;
};

}  // namespace platform
