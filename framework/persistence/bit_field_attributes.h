#pragma once
// Markers that describe bit-packed records.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace VantorGameEngine {

// An argument outside the range its operation accepts; names the argument.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}
    [[nodiscard]] const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

class BitFieldNumberOfBitsAttribute {
public:
    // Throws ArgumentOutOfRangeError for "bitCount" unless 1 <= bitCount <= 64.
    explicit BitFieldNumberOfBitsAttribute(std::uint8_t bitCount);

    std::uint8_t BitCount;
};

class BitFieldInfoAttribute {
public:
    BitFieldInfoAttribute(std::uint8_t offset, std::uint8_t length)
        : Offset(offset), Length(length) {}

    std::uint8_t Offset;
    std::uint8_t Length;
};

// Marks a record as a bit-field record.
class IBitField {
public:
    IBitField() = default;
    virtual ~IBitField() = default;
    IBitField(const IBitField&) = default;
    IBitField& operator=(const IBitField&) = default;
};

}  // namespace VantorGameEngine
