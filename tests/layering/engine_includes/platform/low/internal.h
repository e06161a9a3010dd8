#pragma once
// Not among low's public headers.
