#pragma once
// The older fixed layout of a profile's save file, read but never written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "framework/persistence/save_data.h"

namespace VantorGameEngine {

inline constexpr std::size_t kLegacySaveSize = 146;

// The record the layout holds, or nullopt when there are fewer than kLegacySaveSize bytes.
// Texts keep the zero bytes that pad their fields; each ill-formed byte reads as U+FFFD.
[[nodiscard]] std::optional<SSaveData> decodeLegacySave(std::span<const std::uint8_t> bytes);

}  // namespace VantorGameEngine
