// Compiled only by the layering test: platform code must not see framework headers.
#include "framework/framework.h"
