#pragma once
// A carousel that snaps to one item of a row: swipes, buttons, navigation dots and an
// optional automatic slide move it, always settling on an item.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/action_list.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace VantorGameEngine {

class ClampSlider : public platform::Component,
                    public platform::IBeginDragHandler,
                    public platform::IDragHandler,
                    public platform::IEndDragHandler {
public:
    static void reflect(platform::TypeBuilder<ClampSlider>& type);

    platform::Ref<platform::RectTransform> listContainer;
    int _currentIndex = 0;
    int _max = 0;
    platform::ActionList sliderClamped;
    platform::ActionList beforeSliderMove;
    platform::Ref<platform::Node> navDots;
    bool canMove = true;
    bool stopEventOneTime = false;
    bool lockMenuWhenMove = false;
    float spacing = 0;
    float timerSlide = 0;
    bool autoSlideOn = false;
    float timeBetweenSlide = 3;
    bool reverseSlide = false;
    float startSlotPosX = 0;
    float endSlotPosX = 0;
    float startTime = 0;
    bool startSlideFx = false;
    float transitionDuration = 1;
    float mTimeDuration = 0;
    bool mIsDrag = false;
    platform::Vec3 mStartDragPosition;
    platform::Vec3 mlastPosition;
    float offsetStartAutoSlide = 400;
    float scrollSensibilityAutoSlide = 350;

    [[nodiscard]] int currentIndex() const { return _currentIndex; }
    [[nodiscard]] int max() const { return _max; }
    // Hides the dots, and their items, beyond the new count.
    void max(int value);
    [[nodiscard]] int previousIndex() const;
    [[nodiscard]] bool isMoving() const { return startSlideFx || mIsDrag; }

    void Next();
    void Previous();
    void Select(int id);
    void SelectWithToggle(bool value);
    void Set(int id);
    void SetPositionContainer(bool _slideFx = true);

    void onBeginDrag(const platform::PointerEventData& event) override;
    void onDrag(const platform::PointerEventData& event) override;
    void onEndDrag(const platform::PointerEventData& event) override;
    void awake() override;
    void update() override;

private:
    [[nodiscard]] int itemCount() const;
    [[nodiscard]] int reachableCount() const;
    [[nodiscard]] float snapPosition(int index) const;
    void placeContainer(float x);
    void markDot();
    // Navigation and drags need a container, items and permission to move.
    [[nodiscard]] bool mayMove() const;

    // The dot's own toggle event while marking it must not select the item again.
    bool markingDot_ = false;
};

}  // namespace VantorGameEngine
