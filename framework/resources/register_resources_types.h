#pragma once

namespace VantorGameEngine {

// Registers the resource components and records with their fields, and the loader of the
// version data. Safe to call more than once.
void registerResourcesTypes();

}  // namespace VantorGameEngine
