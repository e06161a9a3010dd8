#pragma once
// Writes one class record as an MS-NRBF stream, byte for byte as the platform's standard
// binary serializer writes a boxed struct with primitive and string members: header (root
// id 1, header id -1), library 2, the class record (object id 1) with member names and
// types, the member values (strings as objects with ids 3, 4, ... in member order, absent
// strings as nulls) and the message end.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/serial/nrbf_value.h"

namespace platform {

class NrbfWriter {
public:
    // Every text must be UTF-8 and every member name distinct; breaking either throws
    // std::invalid_argument naming the text, so a record that could not be read back is
    // never written.
    NrbfWriter(std::string className, std::string libraryName);

    NrbfWriter& addPrimitive(std::string name, NrbfPrimitive value);
    // nullopt writes a null.
    NrbfWriter& addString(std::string name, std::optional<std::string> value);

    [[nodiscard]] std::vector<std::uint8_t> bytes() const;

private:
    struct Member {
        std::string name;
        std::variant<NrbfPrimitive, std::optional<std::string>> value;
    };

    void addMember(std::string name, std::variant<NrbfPrimitive, std::optional<std::string>> value);

    std::string className_;
    std::string libraryName_;
    std::vector<Member> members_;
};

}  // namespace platform
