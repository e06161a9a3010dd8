#include "host_options.h"

namespace VantorApp {

bool canShowWindow() { return true; }

// A page left alone stays as it is; ?autoplay asks for the bot.
bool attractWhenIdle() { return false; }

}  // namespace VantorApp
