/*
 * Lists the toggles that have joined and switches the rest off when one turns on. The pointers are
 * not owned: a Toggle adds itself when enabled and removes itself when disabled.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/core/type_registry.h"
#include "platform/ui/toggle.h"

namespace platform {

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::turnedOn(const Toggle& toggle) {
    // Iterates over a copy because setIsOn runs listeners, which may make toggles join or leave
    // and so change toggles_ during the loop.
    const std::vector<Toggle*> others = toggles_;
    for (Toggle* t : others) {
        if (t != &toggle) t->setIsOn(false);
    }
}

void ToggleGroup::reflect(TypeBuilder<ToggleGroup>& type) {
    type.name("platform.ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace platform
