#pragma once
// A control that runs its action list when clicked, or pressed by keys or a pad, while
// interactable.

#include "platform/data/action_list.h"
#include "platform/ui/selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void reflect(TypeBuilder<Button>& type);

    ActionList onClick;

    void onPointerClick(const PointerEventData& event) override;
    void onSubmit() override;
};

}  // namespace platform
