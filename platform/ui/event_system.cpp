/*
 * Turns pointer input and navigation keys into calls on UI components. A press picks its down,
 * click and drag handlers once and keeps them in a Pointer until the release, so later moves reach
 * the components chosen at the press, wherever the pointer has gone. Beside this, a screen calls
 * navigate to move, restore and submit the key focus. Both paths share selected_, and focusShown_
 * tells a key focus from a selection made by a press. Only the last system in the enabled list
 * reads the input events.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <optional>

#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_elements.h"

namespace platform {
namespace {

// The nearest active component from `node` up that `accepts` takes.
template <class Accept>
Component* nearestHandler(Node* node, Accept accepts) {
    // The node itself comes first, so a handler on the hit element wins over one on its parents. A
    // null node finds nothing.
    for (Node* n = node; n != nullptr; n = n->parent()) {
        for (Component* c : n->components()) {
            if (!c->isDestroyPending() && c->isActiveAndEnabled() && accepts(c)) return c;
        }
    }
    return nullptr;
}

template <class Handler>
Component* nearest(Node* node) {
    return nearestHandler(node, [](Component* c) { return dynamic_cast<Handler*>(c) != nullptr; });
}

// One of the three interfaces is enough to own the drag; deliver passes over those the component
// lacks.
Component* nearestDragHandler(Node* node) {
    return nearestHandler(node, [](Component* c) {
        return dynamic_cast<IBeginDragHandler*>(c) != nullptr ||
               dynamic_cast<IDragHandler*>(c) != nullptr ||
               dynamic_cast<IEndDragHandler*>(c) != nullptr;
    });
}

template <class Handler, class Call>
void deliver(const Ref<Component>& target, Call call) {
    if (auto* handler = dynamic_cast<Handler*>(target.get())) call(*handler);
}

// A node counts as being under itself.
bool isUnder(const Node& node, const Node& root) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        if (n == &root) return true;
    }
    return false;
}

std::optional<std::size_t> indexOf(const std::vector<FocusCandidate>& candidates,
                                   const Selectable* control) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].control == control) return i;
    }
    return std::nullopt;
}

// Where the focus starts: the first preferred control that can take it; the first control
// when none is preferred.
std::optional<std::size_t> startOf(const std::vector<FocusCandidate>& candidates,
                                   std::span<const Ref<Selectable>> preferred) {
    // No preference and an unmet preference differ: the first falls back to candidate 0, the
    // second gives nothing, which lets navigate wait for a preferred control to appear.
    if (preferred.empty()) {
        return candidates.empty() ? std::nullopt : std::optional<std::size_t>(0);
    }
    for (const Ref<Selectable>& control : preferred) {
        if (const auto at = indexOf(candidates, control.get())) return at;
    }
    return std::nullopt;
}

}  // namespace

EventSystem* EventSystem::current() {
    const auto& systems = EnabledList<EventSystem>::items();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::onEnable() { EnabledList<EventSystem>::add(this); }

void EventSystem::onDisable() {
    EnabledList<EventSystem>::remove(this);
    // Presses still held are forgotten without an up or end-drag call.
    pointers_.clear();
}

void EventSystem::update() {
    if (current() != this) return;
    for (const PointerEvent& e : Input::pointerEvents()) {
        switch (e.type) {
            case PointerEventType::Down:
                injectPointer(PointerAction::Down, e.position, e.pointerId);
                break;
            case PointerEventType::BeginDrag:
            case PointerEventType::Drag:
                injectPointer(PointerAction::Move, e.position, e.pointerId);
                break;
            case PointerEventType::Up:
                injectPointer(PointerAction::Up, e.position, e.pointerId);
                break;
            case PointerEventType::Click:
            case PointerEventType::EndDrag:
                break;  // derived here from down, move and up
        }
    }
}

void EventSystem::injectPointer(PointerAction action, Vec2 position, int pointerId) {
    switch (action) {
        case PointerAction::Down:
            down(position, pointerId);
            break;
        case PointerAction::Move:
            // A move without a recorded press is dropped, so hovering reaches no handler.
            if (Pointer* p = find(pointerId)) move(*p, position);
            break;
        case PointerAction::Up:
            up(position, pointerId);
            break;
    }
}

bool EventSystem::isPointerOverUi(int pointerId) const {
    // Tells where the press began, not where the pointer is now: a press that started on the UI
    // counts until its release.
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) { return p.id == pointerId && p.pressed; });
}

EventSystem::Pointer* EventSystem::find(int pointerId) {
    for (Pointer& p : pointers_) {
        if (p.id == pointerId) return &p;
    }
    return nullptr;
}

void EventSystem::selectFrom(Node* hit) {
    auto* selectable = dynamic_cast<Selectable*>(nearest<Selectable>(hit));
    setSelectedGameObject(selectable != nullptr && selectable->isInteractable() ? selectable->node()
                                                                                : nullptr);
    focusShown_ = false;
    awaiting_ = false;
    // A press that misses the UI clears the selection but leaves the keys in use, so the next new
    // screen still gets a focus.
    if (hit != nullptr) keysInUse_ = false;
}

// A selection made by a press is no focus, so this gives null for it.
Selectable* EventSystem::focused() const {
    Node* node = selected_.get();
    return focusShown_ && node != nullptr ? node->getComponent<Selectable>() : nullptr;
}

void EventSystem::showFocus(Selectable* control) {
    selected_ = control != nullptr ? control->node() : nullptr;
    focusShown_ = control != nullptr;
}

void EventSystem::navigate(Node& root, std::span<const Ref<Selectable>> preferred) {
    const bool newScreen = navigated_.get() != &root;
    if (newScreen) {
        // Another screen takes the keys: a focus left on the last one goes.
        if (Selectable* left = focused(); left != nullptr && !isUnder(*left->node(), root))
            showFocus(nullptr);
        navigated_ = &root;
        awaiting_ = false;
    }
    Selectable* current = focused();
    // Hidden, disabled, folded away or destroyed.
    const bool lost = focusShown_ && (current == nullptr || !focusPoint(*current));
    if (lost) current = nullptr;
    const NavigationInput input = readNavigationInput();
    // While the keys work the menus a focus stays in sight: on a new screen, or when the
    // focused control went (a pressed Collect makes way for Next), it goes where the screen
    // prefers, or waits for that control to come.
    const bool reseat = keysInUse_ && current == nullptr && (newScreen || lost || awaiting_);
    // Idle frames leave here, before the list of candidates is built.
    if (!input.any() && !reseat) return;

    const std::vector<FocusCandidate> candidates = focusCandidates(root);
    std::optional<std::size_t> at = indexOf(candidates, current);
    const std::optional<std::size_t> start = startOf(candidates, preferred);
    if (reseat) {
        at = start;
        showFocus(at ? candidates[*at].control : nullptr);
        // With no start found, the following frames try again until a control comes, or a press, a
        // key, another screen or dropFocus ends the wait.
        awaiting_ = !at;
    }
    if (!input.any()) return;
    // Stays set until a press hits the UI. It is what lets a later screen take the focus without a
    // key being pressed.
    keysInUse_ = true;
    if (input.move != FocusMove::None) {
        // The first move only shows where the focus is.
        if (!at) {
            // A move settles for the first candidate when no preferred control is there. A submit
            // below does not: without a focus or a start it does nothing.
            at = start ? start : startOf(candidates, {});
        } else {
            at = nextFocus(candidates, *at, input.move);
        }
        if (at) {
            showFocus(candidates[*at].control);
            awaiting_ = false;
        }
    }
    // Comes after the move, so an input holding both presses the control just moved to.
    if (input.submit) {
        if (!at) at = start;
        if (!at) return;
        Selectable* pressed = candidates[*at].control;
        showFocus(pressed);
        awaiting_ = false;
        // Called last, with the focus already settled, because the handler may hide the screen or
        // drop the focus itself.
        if (auto* handler = dynamic_cast<ISubmitHandler*>(pressed)) handler->onSubmit();
    }
}

void EventSystem::dropFocus(Node& root) {
    // Once forgotten, the same root counts as a new screen at its next navigate and can take the
    // focus again while the keys are in use.
    if (navigated_.get() == &root) {
        navigated_ = nullptr;
        awaiting_ = false;
    }
    if (!focusShown_) return;
    Node* node = selected_.get();
    // A focus whose node is gone is cleared as well; one under another root stays.
    if (node == nullptr || isUnder(*node, root)) {
        selected_ = nullptr;
        focusShown_ = false;
    }
}

void EventSystem::down(Vec2 position, int pointerId) {
    // A second down for a held id first finishes the old press through up, so its handlers get
    // their release before the new press starts.
    if (find(pointerId) != nullptr) up(position, pointerId);
    Node* hit = raycastUi(position);
    Pointer p;
    p.id = pointerId;
    p.pressPosition = p.lastPosition = position;
    p.pressed = hit;
    p.downHandler = nearest<IPointerDownHandler>(hit);
    p.clickHandler = nearest<IPointerClickHandler>(hit);
    p.dragHandler = nearestDragHandler(hit);
    // Recorded before the handler is called, so a handler that asks isPointerOverUi or injects a
    // move already finds this press.
    pointers_.push_back(p);
    selectFrom(hit);
    const PointerEventData data{pointerId, position, {}, position};
    deliver<IPointerDownHandler>(p.downHandler,
                                 [&](IPointerDownHandler& h) { h.onPointerDown(data); });
}

void EventSystem::move(Pointer& pointer, Vec2 position) {
    const Vec2 delta = position - pointer.lastPosition;
    if (delta == Vec2{}) return;
    pointer.lastPosition = position;
    const PointerEventData data{pointer.id, position, delta, pointer.pressPosition};
    const Ref<Component> target = pointer.dragHandler;  // the handler may release the pointer
    if (!pointer.dragging) {
        // The distance counts from the press, not from the last move. With a threshold of 10,
        // three steps of 4 in one direction measure 4, 8 and 12, so the third starts the drag and
        // sends both begin and drag.
        if (!target || (position - pointer.pressPosition).length() < dragThreshold) return;
        // Set before any handler runs: a handler may change pointers_, after which this reference
        // must not be used.
        pointer.dragging = true;
        deliver<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.onBeginDrag(data); });
    }
    deliver<IDragHandler>(target, [&](IDragHandler& h) { h.onDrag(data); });
}

void EventSystem::up(Vec2 position, int pointerId) {
    Pointer* found = find(pointerId);
    if (found == nullptr) return;
    // The release may itself have moved. A jump past the threshold becomes a drag here, so it ends
    // as a drag and not as a click.
    move(*found, position);
    // The drag handlers may have released the pointer or grown the list.
    found = find(pointerId);
    if (found == nullptr) return;
    // Copied out and erased before the callbacks, so a handler that injects new input finds this
    // press already over.
    const Pointer p = *found;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == pointerId; });

    const PointerEventData data{pointerId, position, position - p.lastPosition, p.pressPosition};
    // The release goes to the component that took the down, wherever the pointer was let go.
    deliver<IPointerUpHandler>(p.downHandler, [&](IPointerUpHandler& h) { h.onPointerUp(data); });
    // A click needs the release to lead to the same handler, not the same node: pressing a
    // button's label and letting go on its edge still counts, while sliding off the button cancels
    // it.
    if (!p.dragging && p.clickHandler &&
        nearest<IPointerClickHandler>(raycastUi(position)) == p.clickHandler.get()) {
        deliver<IPointerClickHandler>(p.clickHandler,
                                      [&](IPointerClickHandler& h) { h.onPointerClick(data); });
    }
    if (p.dragging)
        deliver<IEndDragHandler>(p.dragHandler, [&](IEndDragHandler& h) { h.onEndDrag(data); });
}

void EventSystem::reflect(TypeBuilder<EventSystem>& type) {
    type.name("platform.EventSystem").field("dragThreshold", &EventSystem::dragThreshold);
}

}  // namespace platform
