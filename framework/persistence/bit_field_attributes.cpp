/*
 * Rejects a bit count outside 1 to 64 by throwing, so construction never completes with one.
 */
#include "framework/persistence/bit_field_attributes.h"

namespace VantorGameEngine {

BitFieldNumberOfBitsAttribute::BitFieldNumberOfBitsAttribute(std::uint8_t bitCount)
    : BitCount(bitCount) {
    if (bitCount < 1 || bitCount > 64) {
        throw ArgumentOutOfRangeError("bitCount", "The number of bits must be between 1 and 64.");
    }
}

}  // namespace VantorGameEngine
