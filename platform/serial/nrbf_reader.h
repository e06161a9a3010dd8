#pragma once
// Reads MS-NRBF streams (the .NET binary serializer's format) made of class records,
// strings and primitives, as the platform's standard serializer writes them: any library
// name, strings referenced again by id, class metadata reused by later records. Every byte
// is untrusted; anything else is refused with an NrbfError naming the byte offset and what
// was expected there.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/serial/nrbf_value.h"

namespace platform {

// Bounds that keep a hostile stream from costing more than a small multiple of its size.
inline constexpr int kNrbfMaxNesting = 64;  // class records written inside one another
inline constexpr std::size_t kNrbfMaxMemberValues = 65536;  // in all the stream's classes

// Reads up to the MessageEnd record and ignores whatever follows it. The root named by the
// header must be a class instance; references between objects must resolve and must not
// form cycles.
[[nodiscard]] NrbfDocument readNrbf(std::span<const std::uint8_t> bytes);

}  // namespace platform
