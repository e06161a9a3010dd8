// The layers above may include any folder's public headers.
#include "platform/high/high.h"
#include "platform/low/low.h"
