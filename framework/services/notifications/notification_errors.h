#pragma once
// Misuse of the notification classes raises these; their messages are fixed texts.

#include <stdexcept>
#include <string>

namespace VantorGameEngine::MobileNotifications {

// A required value was absent.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& parameter)
        : std::invalid_argument("Value cannot be null. (Parameter '" + parameter + "')"),
          parameter_(parameter) {}
    [[nodiscard]] const std::string& parameter() const { return parameter_; }

private:
    std::string parameter_;
};

// The call does not fit the object's state or kind.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace VantorGameEngine::MobileNotifications
