#pragma once
// The resource manager's calls into the menu manager's loading indicator (the menu lock goes
// through MenuLockHook). The menu manager sets these when it is created; until then, or for a
// member left empty, the call does nothing.

#include "framework/resources/callbacks.h"

namespace VantorGameEngine {

struct LoadingMenuHooks {
    Callback ShowLoading;
    Callback HideLoading;
};

inline LoadingMenuHooks loadingMenuHooks;

}  // namespace VantorGameEngine
