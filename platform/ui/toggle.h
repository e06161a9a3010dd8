#pragma once
// An on/off control. A click, or a press by keys or a pad, flips it while interactable; its graphic
// (a check mark) shows only while it is on. In a group, turning one on turns the others off.

#include "platform/ui/selectable.h"
#include "platform/ui/value_changed_event.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void reflect(TypeBuilder<Toggle>& type);

    Ref<Graphic> graphic;
    ValueChangedEvent onValueChanged;

    [[nodiscard]] ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Runs onValueChanged with the new value when it changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onEnable() override;
    void onDisable() override;
    void onPointerClick(const PointerEventData& event) override;
    void onSubmit() override;

private:
    void showGraphic() const;
    void joinGroup();

    Ref<ToggleGroup> group_;
    bool isOn_ = false;
};

}  // namespace platform
