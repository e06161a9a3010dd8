#pragma once
// The one error every MS-NRBF failure raises: a damaged stream, or a decoded record that
// lacks a member or holds it with another type.

#include <stdexcept>

namespace platform {

class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
