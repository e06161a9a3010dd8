/*
 * Turns a frame's key and pad state into one focus move, and works out which control on a screen
 * that move leads to. The walk over the tree keeps the controls for which focusPoint finds a
 * place, and nextFocus chooses among them by their centres, in screen pixels with y up. Nothing is
 * remembered here between calls, so an index is good only for the list it was taken from.
 */
#include "platform/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace platform {
namespace {

// A control sideways of the way asked counts this much more than one as far straight ahead.
constexpr float kSidewaysWeight = 2;

// Sideways is tested first, so a stick that reports a push on both axes moves the focus left or
// right.
FocusMove pushedMove() {
    const int x = Input::getAxisPushed(PadAxis::LeftX);
    const int y = Input::getAxisPushed(PadAxis::LeftY);
    if (x != 0) return x > 0 ? FocusMove::Right : FocusMove::Left;
    if (y != 0) return y > 0 ? FocusMove::Up : FocusMove::Down;
    return FocusMove::None;
}

// Climbs past nested canvases until one says it is a root; null when the node has none above it.
Canvas* rootCanvasOf(Node& node) {
    for (Node* n = &node; n != nullptr; n = n->parent()) {
        auto* canvas = n->getComponent<Canvas>();
        if (canvas != nullptr && canvas->isRootCanvas()) return canvas;
    }
    return nullptr;
}

Vec2 directionOf(FocusMove move) {
    switch (move) {
        case FocusMove::Left:
            return {-1, 0};
        case FocusMove::Right:
            return {1, 0};
        case FocusMove::Up:
            return {0, 1};
        case FocusMove::Down:
            return {0, -1};
        case FocusMove::None:
        case FocusMove::Next:
            break;
    }
    // None and Next have no direction. With a zero vector no candidate counts as ahead, so
    // nextFocus stays at `from`.
    return {};
}

}  // namespace

std::optional<Vec2> focusPoint(Selectable& control) {
    if (!control.isInteractable()) return std::nullopt;
    // The target graphic is measured when there is one, since it may sit on another node than the
    // control.
    Graphic* graphic = control.targetGraphic.get();
    Node& shown = graphic != nullptr ? *graphic->node() : *control.node();
    auto* rect = shown.getComponent<RectTransform>();
    Canvas* canvas = rootCanvasOf(shown);
    if (rect == nullptr || canvas == nullptr || canvas->isWorldSpace()) return std::nullopt;
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // Taking the extremes over all the corners keeps the box right for a rotated or mirrored
    // element.
    for (const Vec3& corner : rect->worldCorners()) {
        const Vec2 p = canvas->worldToScreen(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const Vec2 center = (low + high) * 0.5f;
    // The centre decides, not the visible part: a control from x = -60 to 40 has its centre at -10
    // and is refused.
    const bool covers = high.x - low.x >= 1 && high.y - low.y >= 1;
    const bool onScreen = center.x >= 0 && center.y >= 0 &&
                          center.x <= static_cast<float>(Screen::width()) &&
                          center.y <= static_cast<float>(Screen::height());
    if (!covers || !onScreen) return std::nullopt;
    return center;
}

NavigationInput readNavigationInput() {
    NavigationInput input;
    // One move a frame: the first match wins, and the stick is read only when no arrow, d-pad
    // button or Tab went down.
    if (Input::getKeyDown(KeyCode::LeftArrow) || Input::getButtonDown(PadButton::DpadLeft)) {
        input.move = FocusMove::Left;
    } else if (Input::getKeyDown(KeyCode::RightArrow) ||
               Input::getButtonDown(PadButton::DpadRight)) {
        input.move = FocusMove::Right;
    } else if (Input::getKeyDown(KeyCode::UpArrow) || Input::getButtonDown(PadButton::DpadUp)) {
        input.move = FocusMove::Up;
    } else if (Input::getKeyDown(KeyCode::DownArrow) || Input::getButtonDown(PadButton::DpadDown)) {
        input.move = FocusMove::Down;
    } else if (Input::getKeyDown(KeyCode::Tab)) {
        input.move = FocusMove::Next;
    } else {
        input.move = pushedMove();
    }
    input.submit = Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::Space) ||
                   Input::getButtonDown(PadButton::A);
    return input;
}

std::vector<FocusCandidate> focusCandidates(Node& root) {
    std::vector<FocusCandidate> found;
    walkTree(root, [&](Node& node) {
        // Skips the whole subtree, as nothing below an inactive node can be active.
        if (!node.activeInHierarchy()) return WalkStep::SkipChildren;
        for (Selectable* control : node.getComponents<Selectable>()) {
            if (const std::optional<Vec2> center = focusPoint(*control))
                found.push_back({control, *center});
        }
        return WalkStep::Continue;
    });
    return found;
}

std::size_t nextFocus(const std::vector<FocusCandidate>& candidates, std::size_t from,
                      FocusMove move) {
    // The list must not be empty, or this divides by zero. Of three candidates, 2 leads back to 0.
    if (move == FocusMove::Next) return (from + 1) % candidates.size();
    const Vec2 way = directionOf(move);
    std::size_t best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 offset = candidates[i].center - candidates[from].center;
        // `way` is one unit along an axis, so this is the distance in pixels that way. For Right,
        // an offset of (100, 40) scores 100 + 2 * 40 = 180 and loses to (150, 0), which scores
        // 150.
        const float ahead = offset.x * way.x + offset.y * way.y;
        if (i == from || ahead < 1) continue;
        const float sideways = std::fabs(offset.x * way.y - offset.y * way.x);
        const float score = ahead + kSidewaysWeight * sideways;
        // Strictly less, so of two equal scores the one earlier in the tree wins.
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace platform
