#pragma once
// The record save file's content: one boxed SSaveData as an MS-NRBF stream.

#include <cstdint>
#include <span>
#include <vector>

#include "framework/persistence/save_data.h"

namespace VantorGameEngine {

[[nodiscard]] std::vector<std::uint8_t> encodeSaveRecord(const SSaveData& record);
// Throws platform::NrbfError, naming the offset or member, when the bytes are not an SSaveData
// stream. Bytes after the stream's end are ignored.
[[nodiscard]] SSaveData decodeSaveRecord(std::span<const std::uint8_t> bytes);

}  // namespace VantorGameEngine
