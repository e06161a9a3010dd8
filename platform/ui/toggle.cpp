/*
 * Holds an on/off value, shows it by enabling a graphic and keeps it in step with an optional
 * group. Clicks and submits both pass through onSubmit to setIsOn, which stores the value, tells
 * the group and runs the listeners last.
 */
#include "platform/ui/toggle.h"

#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle_group.h"

namespace platform {

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    // The others switch off, and their listeners run, before this toggle's own; isOn_ is already
    // set, so they see it on.
    if (on && group_) group_->turnedOn(*this);
    onValueChanged.invoke(on);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_) group_->remove(*this);
    group_ = group;
    // An inactive toggle joins later, in onEnable.
    if (group_ && isActiveAndEnabled()) joinGroup();
}

void Toggle::joinGroup() {
    group_->add(*this);
    if (isOn_) group_->turnedOn(*this);
}

void Toggle::onEnable() {
    if (group_) joinGroup();
    showGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (group_) group_->remove(*this);
}

void Toggle::onPointerClick(const PointerEventData& /*event*/) { onSubmit(); }

void Toggle::onSubmit() {
    if (!isInteractable()) return;
    // Stops only user input; setIsOn(false) still works, which the group depends on.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    setIsOn(!isOn_);
}

void Toggle::showGraphic() const {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::reflect(TypeBuilder<Toggle>& type) {
    type.name("platform.Toggle")
        .base<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group_)
        .field("onValueChanged", &Toggle::onValueChanged)
        .operation("SetIsOn", &Toggle::setIsOn);
}

}  // namespace platform
