#pragma once

namespace VantorGameEngine {

// Registers the save record and its manager. Safe to call more than once.
void registerPersistenceTypes();

}  // namespace VantorGameEngine
