#pragma once
// Against the folder order: low comes before high.
#include "platform/high/high.h"
