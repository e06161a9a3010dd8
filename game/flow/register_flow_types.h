#pragma once

namespace VantorGame {

void registerFlowTypes();

}  // namespace VantorGame
