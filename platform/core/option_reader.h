#pragma once
// Reads a program's arguments one at a time for the program's own parser. An option is
// "--name", "--name VALUE" or "--name=VALUE" and may be given once; anything else is a plain
// argument for the parser to place. The first error is kept, names the argument at fault,
// and ends the reading.
//
//   platform::OptionReader reader(args);
//   while (reader.next()) {
//       if (reader.name() == "--fast") reader.flag(fast);
//       else if (reader.name() == "--out") reader.text(out, "a file");
//       else reader.fail("unknown option " + platform::quoted(reader.argument()));
//   }

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// argv as main() receives it, without argv[0] (the program name).
[[nodiscard]] std::vector<std::string_view> programArguments(int argc, const char* const* argv);

class OptionReader {
public:
    explicit OptionReader(std::span<const std::string_view> args) : args_(args) {}

    // Moves to the next argument; false at the end or once an error is kept.
    bool next();
    // The argument next() moved to, whole.
    [[nodiscard]] std::string_view argument() const { return argument_; }
    // Its name: the argument without its "=VALUE".
    [[nodiscard]] std::string_view name() const { return name_; }

    // The current option as a switch, which takes no value.
    void flag(bool& out);
    // The current option's value; `what` says what it should be ("a folder").
    void text(std::optional<std::string>& out, std::string_view what);
    // The current option's value as a whole number from 1 to the largest int.
    void positiveNumber(std::optional<int>& out, std::string_view what);

    // Keeps the message unless an earlier error was kept.
    void fail(std::string message);
    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool once(bool alreadySet);
    std::optional<std::string_view> value(std::string_view what);

    std::span<const std::string_view> args_;
    std::size_t next_ = 0;
    std::string_view argument_;
    std::string_view name_;
    std::optional<std::string_view> inlineValue_;
    std::string error_;
};

// Text in single quotes, as error messages name arguments.
[[nodiscard]] std::string quoted(std::string_view text);

}  // namespace platform
