#pragma once

namespace VantorGame {

// The shop's manager, and the records and loader of its catalogue.
void registerShopTypes();

}  // namespace VantorGame
