#pragma once
// What the executable does differently where it runs (files host_options_<host>.cpp).

namespace VantorApp {

// Whether a window can be shown: the desktop needs a display; the browser has its page.
[[nodiscard]] bool canShowWindow();
// Whether the bot takes over a main menu that nobody touches (the desktop's attract mode).
[[nodiscard]] bool attractWhenIdle();

}  // namespace VantorApp
