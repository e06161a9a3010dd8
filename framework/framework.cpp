#include "framework/framework.h"

namespace VantorGameEngine {

void registerFrameworkTypes() {}

}  // namespace VantorGameEngine
