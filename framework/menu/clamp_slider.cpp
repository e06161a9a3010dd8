/*
 * Slides a row so that the item at _currentIndex rests at its snap position. Next(), Previous()
 * and Select() change the index and call SetPositionContainer(), which records the start and end
 * of a slide that update() then plays frame by frame. On arrival the sliderClamped actions run and
 * the matching dot is marked. A drag moves the row directly, and its release starts a slide to the
 * same item or a neighbour.
 */
#include "framework/menu/clamp_slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/menu/menu_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/toggle.h"

namespace VantorGameEngine {
namespace {

// Eased blend from a to b: from 0 to 100 at t = 0.25, u is 0.15625 and the result 15.625. From t =
// 1 on it returns b exactly, which update() relies on to detect arrival.
float smoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 3 * t * t - 2 * t * t * t;
    return b * u + a * (1 - u);
}

}  // namespace

// Counted once, so items added later stay out of reach until max(int) raises the limit.
void ClampSlider::awake() { _max = itemCount(); }

int ClampSlider::itemCount() const {
    return listContainer ? static_cast<int>(listContainer->node()->children().size()) : 0;
}

// Items may be destroyed after `max` was set: every index stays below the items present.
int ClampSlider::reachableCount() const { return std::min(_max, itemCount()); }

bool ClampSlider::mayMove() const { return canMove && listContainer && reachableCount() > 0; }

// The row moves opposite to the item: an item at x = 300 with index 2 and spacing 20 gives -300 -
// 40 = -340. Needs a container with at least one item, which callers check first.
float ClampSlider::snapPosition(int index) const {
    const auto& items = listContainer->node()->children();
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    const platform::Node* item = items[static_cast<std::size_t>(index)];
    return -item->localPosition().x - spacing * static_cast<float>(index);
}

void ClampSlider::placeContainer(float x) {
    const platform::Vec2 at = listContainer->anchoredPosition();
    listContainer->setAnchoredPosition({x, at.y});
}

void ClampSlider::max(int value) {
    value = std::clamp(value, 0, itemCount());  // never more items than the row holds
    _max = value;
    // Pulls the index back into range: index 4 with a new count of 3 becomes 2, and a count of 0
    // leaves 0.
    _currentIndex = std::clamp(_currentIndex, 0, std::max(0, value - 1));
    if (!navDots) return;
    const auto& dots = navDots->children();
    for (std::size_t k = 0; k < dots.size(); ++k) {
        const bool shown = static_cast<int>(k) < value;
        dots[k]->setActive(shown);
        if (listContainer && k < listContainer->node()->children().size()) {
            listContainer->node()->children()[k]->setActive(shown);
        }
    }
}

// The neighbour the slider came from, judged by its direction. Of five items, index 2 gives 1
// going forwards and 3 in reverse; at the ends, index 0 going forwards gives 1 and index 4 in
// reverse gives 3.
int ClampSlider::previousIndex() const {
    const int c = reverseSlide ? _currentIndex + 1 : _currentIndex - 1;
    const int count = reachableCount();
    if (c < 0) return 1;
    if (c < count) return c;
    return std::max(0, count - 2);
}

void ClampSlider::Next() {
    if (!mayMove()) return;
    _currentIndex = std::min(_currentIndex + 1, reachableCount() - 1);
    beforeSliderMove.invoke();
    // Restarts the automatic slide's wait, so a manual move is followed by a full interval.
    timerSlide = timeBetweenSlide;
    SetPositionContainer(true);
}

void ClampSlider::Previous() {
    if (!mayMove()) return;
    _currentIndex = std::max(0, _currentIndex - 1);
    beforeSliderMove.invoke();
    timerSlide = timeBetweenSlide;
    SetPositionContainer(true);
}

void ClampSlider::Select(int id) {
    platform::Log::info("Select " + std::to_string(id));
    if (!mayMove() || id < 0 || id >= reachableCount()) return;
    _currentIndex = id;
    beforeSliderMove.invoke();
    SetPositionContainer(true);
}

void ClampSlider::SelectWithToggle(bool value) {
    if (!canMove || !value) return;
    // Tested ahead of markingDot_, so the toggle event raised while Set() marks its dot can use up
    // the flag.
    if (stopEventOneTime) {
        stopEventOneTime = false;
        return;
    }
    if (markingDot_) return;
    // The event does not say which dot was toggled, so it is found by the name of the selected
    // node. Dots need distinct names, as the first match is taken.
    const platform::EventSystem* events = platform::EventSystem::current();
    const platform::Node* selected =
        events != nullptr ? events->currentSelectedGameObject() : nullptr;
    if (selected == nullptr || !navDots) return;
    for (const platform::Node* dot : navDots->children()) {
        if (dot->name() == selected->name()) {
            Select(dot->siblingIndex());
            return;
        }
    }
}

void ClampSlider::Set(int id) {
    if (!mayMove() || id < 0 || id >= itemCount()) return;
    stopEventOneTime = true;
    _currentIndex = id;
    endSlotPosX = snapPosition(id);
    placeContainer(endSlotPosX);
    markDot();
}

void ClampSlider::SetPositionContainer(bool _slideFx) {
    const int count = listContainer ? reachableCount() : 0;
    if (count <= 0) return;
    _currentIndex = std::clamp(_currentIndex, 0, count - 1);
    startSlotPosX = listContainer->anchoredPosition().x;
    endSlotPosX = snapPosition(_currentIndex);
    // Progress starts at 0.2 rather than 0, so a slide lasts about 0.8 of transitionDuration.
    // After the double easing in update(), 0.2 is only about 3% of the way.
    startTime = 0.2f;
    startSlideFx = _slideFx;
    if (!_slideFx) {
        sliderClamped.invoke();
        markDot();
    }
    // Turns the automatic slide round at the ends, so three items are shown as 0, 1, 2, 1, 0. In
    // between, the direction is kept.
    if (_currentIndex + 1 == count) {
        reverseSlide = true;
    } else if (_currentIndex == 0) {
        reverseSlide = false;
    }
}

void ClampSlider::markDot() {
    if (!navDots) return;
    const auto& dots = navDots->children();
    if (_currentIndex < 0 || static_cast<std::size_t>(_currentIndex) >= dots.size()) return;
    platform::Node* dot = dots[static_cast<std::size_t>(_currentIndex)];
    if (platform::EventSystem* events = platform::EventSystem::current()) {
        events->setSelectedGameObject(dot);
    }
    if (auto* toggle = dot->getComponent<platform::Toggle>()) {
        markingDot_ = true;
        toggle->setIsOn(true);
        markingDot_ = false;
    }
}

void ClampSlider::update() {
    const float dt = platform::Time::deltaTime();
    // A drag takes precedence over a slide, and a slide over the automatic timer, which stands
    // still during both.
    if (mIsDrag) {
        mTimeDuration += dt;
    } else if (startSlideFx) {
        startTime += dt / transitionDuration;
        const float x = smoothStep(startSlotPosX, endSlotPosX, smoothStep(0, 1, startTime));
        placeContainer(x);
        if (x == endSlotPosX) {
            sliderClamped.invoke();
            startSlideFx = false;
            if (lockMenuWhenMove) MenuManager::Instance()->UnlockMenu();
            markDot();
        }
    } else if (autoSlideOn) {
        timerSlide -= dt;
        if (timerSlide <= 0) {
            // Next() and Previous() return early when moving is not allowed; without this reset
            // they would be tried again every frame.
            timerSlide = timeBetweenSlide;
            if (reverseSlide) {
                Previous();
            } else {
                Next();
            }
        }
    }
}

void ClampSlider::onBeginDrag(const platform::PointerEventData& event) {
    if (!mayMove()) return;
    mStartDragPosition = mlastPosition = {event.position.x, event.position.y, 0};
    mIsDrag = true;
    mTimeDuration = 0;
}

void ClampSlider::onDrag(const platform::PointerEventData& event) {
    if (!mayMove()) return;
    // Adds the movement since the last drag event, not since the start, because the container
    // already holds the earlier part.
    const float x = listContainer->anchoredPosition().x + (event.position.x - mlastPosition.x);
    mlastPosition = {event.position.x, event.position.y, 0};
    const platform::Node* last =
        listContainer->node()->children()[static_cast<std::size_t>(reachableCount() - 1)];
    placeContainer(std::min(x, last->localPosition().x));
}

void ClampSlider::onEndDrag(const platform::PointerEventData& event) {
    if (!mayMove()) return;
    mIsDrag = false;
    const float d = mStartDragPosition.x - event.position.x;
    const float distance = std::abs(d);
    // A drag that ends within the frame it began has no duration: only its distance counts.
    const float speed = mTimeDuration > 0 ? distance / mTimeDuration
                        : distance > 0    ? std::numeric_limits<float>::infinity()
                                          : 0;
    // Either speed or distance is enough to change item. With the defaults, 50 units in 0.1 s
    // (speed 500) does, and so does 500 units in 2 s; 100 units in 1 s slides back to the current
    // item.
    if (speed < scrollSensibilityAutoSlide && distance < offsetStartAutoSlide) {
        SetPositionContainer(true);
        return;
    }
    // Released by update() when the slide arrives. That also holds at either end of the row, where
    // the index stays but a slide is still started.
    if (lockMenuWhenMove) MenuManager::Instance()->LockMenu(false);
    // A positive d means the pointer moved left, which brings in the following item.
    if (d > 0) {
        Next();
    } else {
        Previous();
    }
}

void ClampSlider::reflect(platform::TypeBuilder<ClampSlider>& type) {
    type.name("VantorGameEngine.ClampSlider")
        .field("listContainer", &ClampSlider::listContainer)
        .field("_currentIndex", &ClampSlider::_currentIndex)
        .field("sliderClamped", &ClampSlider::sliderClamped)
        .field("beforeSliderMove", &ClampSlider::beforeSliderMove)
        .field("navDots", &ClampSlider::navDots)
        .field("canMove", &ClampSlider::canMove)
        .field("lockMenuWhenMove", &ClampSlider::lockMenuWhenMove)
        .field("spacing", &ClampSlider::spacing)
        .field("autoSlideOn", &ClampSlider::autoSlideOn)
        .field("timeBetweenSlide", &ClampSlider::timeBetweenSlide)
        .field("transitionDuration", &ClampSlider::transitionDuration)
        .field("offsetStartAutoSlide", &ClampSlider::offsetStartAutoSlide)
        .field("scrollSensibilityAutoSlide", &ClampSlider::scrollSensibilityAutoSlide)
        .operation("Next", &ClampSlider::Next)
        .operation("Previous", &ClampSlider::Previous)
        .operation("Select", &ClampSlider::Select)
        .operation("SelectWithToggle", &ClampSlider::SelectWithToggle)
        .operation("Set", &ClampSlider::Set);
}

}  // namespace VantorGameEngine
