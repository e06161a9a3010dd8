#pragma once
// Registers "platform.Animator" with its fields, and the loader of animator controllers
// (JSON files under the assets folder, e.g. "anim/panel.json"). Calling it again does nothing.

namespace platform {

void registerAnimTypes();

}  // namespace platform
