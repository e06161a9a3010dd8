/*
 * Takes a window to be possible when DISPLAY or WAYLAND_DISPLAY is set and not empty, without
 * opening one.
 */
#include <cstdlib>
#include <initializer_list>

#include "host_options.h"

namespace VantorApp {

bool canShowWindow() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

bool attractWhenIdle() { return true; }

}  // namespace VantorApp
