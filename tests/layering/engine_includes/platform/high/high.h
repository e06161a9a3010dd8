#pragma once
#include "platform/low/internal.h"
#include "platform/low/low.h"
