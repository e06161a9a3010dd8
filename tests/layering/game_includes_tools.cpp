// Compiled only by the layering test: the game must not see the tools built on it.
#include "tools/levels/level_check.h"
