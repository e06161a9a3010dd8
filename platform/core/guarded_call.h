#pragma once
// Runs one of a component's hooks; an error it throws is logged ("Error in <hook> of <type>:
// ...") and the frame goes on, as for every hook the engine calls.

#include <exception>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace platform {

// The hook's name is `hook` followed by `suffix` ("onTriggerEnter", "2D").
template <class F>
void callGuarded(Component& component, std::string_view hook, F&& call,
                 std::string_view suffix = {}) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::error("Error in " + std::string(hook) + std::string(suffix) + " of " +
                   component.typeName() + ": " + e.what());
    } catch (...) {
        Log::error("Error in " + std::string(hook) + std::string(suffix) + " of " +
                   component.typeName() + ": an unknown error");
    }
}

}  // namespace platform
