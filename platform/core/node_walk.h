#pragma once
// Depth-first walks over a node and its descendants, in child order, allocating nothing.
// Visitors may change nodes but not the shape of the tree; a walk that runs game hooks,
// which may, walks a snapshot instead.
//
//   walkTree(root, [](Node& n) { return n.activeSelf() ? WalkStep::Continue :
//   WalkStep::SkipChildren; });

#include <cstddef>
#include <type_traits>
#include <utility>

namespace platform {

enum class WalkStep {
    Continue,
    SkipChildren,  // leave out what lies below this node
    Stop,          // end the whole walk
};

namespace detail {

template <class Visit, class... Args>
WalkStep visitStep(Visit& visit, Args&... args) {
    if constexpr (std::is_void_v<std::invoke_result_t<Visit&, Args&...>>) {
        visit(args...);
        return WalkStep::Continue;
    } else {
        return visit(args...);
    }
}

template <class N, class Value, class Visit>
bool walkFrom(N& node, Value value, Visit& visit) {
    const WalkStep step = visitStep(visit, node, value);
    if (step != WalkStep::Continue) return step != WalkStep::Stop;
    for (std::size_t i = 0; i < node.children().size(); ++i) {
        if (!walkFrom<N>(*node.children()[i], value, visit)) return false;
    }
    return true;
}

template <class N, class Visit>
void walkChildrenFirstFrom(N& node, Visit& visit) {
    for (std::size_t i = 0; i < node.children().size(); ++i)
        walkChildrenFirstFrom<N>(*node.children()[i], visit);
    visit(node);
}

}  // namespace detail

// Visits `root` and then each descendant, every node before its children. The visitor
// returns nothing (visit everything) or a WalkStep. False when the walk was stopped.
template <class N, class Visit>
bool walkTree(N& root, Visit&& visit) {
    struct Nothing {};
    auto visitNode = [&visit](N& node, Nothing&) { return detail::visitStep(visit, node); };
    return detail::walkFrom(root, Nothing{}, visitNode);
}

// The same walk handing a value down: the visitor gets the value its parent left (`first`
// for the root) as `Value&`, and what it leaves there is what its children get.
template <class N, class Value, class Visit>
bool walkTree(N& root, Value first, Visit&& visit) {
    return detail::walkFrom(root, std::move(first), visit);
}

// Visits every node after all of its descendants, as tearing a tree down needs; the visitor
// may free the node it is given.
template <class N, class Visit>
void walkTreeChildrenFirst(N& root, Visit&& visit) {
    detail::walkChildrenFirstFrom(root, visit);
}

}  // namespace platform
