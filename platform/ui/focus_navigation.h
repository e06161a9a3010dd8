#pragma once
// Keys and pads over a screen's controls: the arrows, the d-pad or the left stick move a
// visible focus to the nearest control that way, Tab to the next in the order the screen lists
// them (round to the first), and Enter, Space or the pad's A press the focused one. The event
// system keeps the focus; these are its rules.

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Node;
class Selectable;

enum class FocusMove { None, Left, Right, Up, Down, Next };

struct NavigationInput {
    FocusMove move = FocusMove::None;
    bool submit = false;

    [[nodiscard]] bool any() const { return move != FocusMove::None || submit; }
};

// What this frame's keys and pad ask of the focus.
[[nodiscard]] NavigationInput readNavigationInput();

// The middle of the control on the screen, in pixels, when it can take the focus: active,
// interactable, and covering some of the screen (a drawer folded to nothing does not).
[[nodiscard]] std::optional<Vec2> focusPoint(Selectable& control);

struct FocusCandidate {
    Selectable* control;
    Vec2 center;  // on the screen, in pixels
};

// The controls under `root` that can take the focus, in the order the tree lists them.
[[nodiscard]] std::vector<FocusCandidate> focusCandidates(Node& root);

// Where the focus goes from candidate `from`: the nearest that lies the move's way, favouring
// those straight ahead (none that way: `from` itself); for Next the one after it in order.
[[nodiscard]] std::size_t nextFocus(const std::vector<FocusCandidate>& candidates, std::size_t from,
                                    FocusMove move);

}  // namespace platform
