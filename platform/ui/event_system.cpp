#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_elements.h"

namespace platform {
namespace {

// The nearest active component from `node` up that `accepts` takes.
template <class Accept>
Component* nearestHandler(Node* node, Accept accepts) {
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

}  // namespace

EventSystem* EventSystem::current() {
    const auto& systems = EnabledList<EventSystem>::items();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::onEnable() { EnabledList<EventSystem>::add(this); }

void EventSystem::onDisable() {
    EnabledList<EventSystem>::remove(this);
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
            if (Pointer* p = find(pointerId)) move(*p, position);
            break;
        case PointerAction::Up:
            up(position, pointerId);
            break;
    }
}

bool EventSystem::isPointerOverUi(int pointerId) const {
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
}

void EventSystem::down(Vec2 position, int pointerId) {
    if (find(pointerId) != nullptr) up(position, pointerId);
    Node* hit = raycastUi(position);
    Pointer p;
    p.id = pointerId;
    p.pressPosition = p.lastPosition = position;
    p.pressed = hit;
    p.downHandler = nearest<IPointerDownHandler>(hit);
    p.clickHandler = nearest<IPointerClickHandler>(hit);
    p.dragHandler = nearestDragHandler(hit);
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
        if (!target || (position - pointer.pressPosition).length() < dragThreshold) return;
        pointer.dragging = true;
        deliver<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.onBeginDrag(data); });
    }
    deliver<IDragHandler>(target, [&](IDragHandler& h) { h.onDrag(data); });
}

void EventSystem::up(Vec2 position, int pointerId) {
    Pointer* found = find(pointerId);
    if (found == nullptr) return;
    move(*found, position);
    // The drag handlers may have released the pointer or grown the list.
    found = find(pointerId);
    if (found == nullptr) return;
    const Pointer p = *found;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == pointerId; });

    const PointerEventData data{pointerId, position, position - p.lastPosition, p.pressPosition};
    deliver<IPointerUpHandler>(p.downHandler, [&](IPointerUpHandler& h) { h.onPointerUp(data); });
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
