/*
 * Runs the option reader through a small command-line grammar and checks the values and error
 * texts it yields. The helper read() loops over next(), lets the reader store each option's value,
 * and copies the error out at the end. The tests then look at the resulting record alone.
 */
#include "platform/core/option_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A small program's grammar: --fast, --out FILE, --count N and plain arguments.
struct Read {
    bool fast = false;
    std::optional<std::string> out;
    std::optional<int> count;
    std::vector<std::string> plain;
    std::string error;
};

Read read(const std::vector<std::string_view>& args) {
    Read r;
    platform::OptionReader reader{std::span<const std::string_view>(args)};
    while (reader.next()) {
        // For "--count=7" the name is just "--count", so one comparison serves both ways of giving
        // a value.
        if (reader.name() == "--fast") {
            reader.flag(r.fast);
        } else if (reader.name() == "--out") {
            // The description is used in the message when the value is missing or empty.
            reader.text(r.out, "a file");
        } else if (reader.name() == "--count") {
            reader.positiveNumber(r.count, "a count");
        } else if (reader.argument().starts_with("-")) {
            reader.fail("unknown option " + platform::quoted(reader.argument()));
        } else {
            r.plain.emplace_back(reader.argument());
        }
    }
    r.error = reader.error();
    return r;
}

TEST(OptionReader, ReadsSwitchesValuesInEitherFormAndPlainArguments) {
    // In "--out x=1" the equals sign belongs to a separate value and must not be split.
    const Read r = read({"a", "--fast", "--out", "x=1", "b", "--count=7"});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.fast);
    EXPECT_EQ(r.out, "x=1");
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.plain, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read({"--out=-"}).out, "-") << "a value after '=' may look like an option";
}

// A following option is not taken as a value, so "--out --fast" reports a missing one. 99999999999
// is above the int maximum of 2147483647 and gets its own message, while the same size below zero
// is still reported as not positive. When two arguments are wrong, the earlier one is named.
TEST(OptionReader, KeepsTheFirstErrorNamingTheArgument) {
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases{
        {{"--out"}, "option '--out' needs a value: a file"},
        {{"--out", "--fast"}, "option '--out' needs a value: a file"},
        {{"--out="}, "option '--out' needs a non-empty value: a file"},
        {{"--fast=yes"}, "option '--fast' takes no value"},
        {{"--fast", "--fast"}, "option '--fast' is given more than once"},
        {{"--out", "a", "--out", "b"}, "option '--out' is given more than once"},
        {{"--count", "0"}, "option '--count' needs a positive whole number, not '0'"},
        {{"--count", "4x"}, "option '--count' needs a positive whole number, not '4x'"},
        {{"--count", "99999999999"},
         "option '--count' needs a positive whole number that fits in an int, not '99999999999'"},
        {{"--count", "-99999999999"},
         "option '--count' needs a positive whole number, not '-99999999999'"},
        {{"--count", "0", "--bogus"}, "option '--count' needs a positive whole number, not '0'"},
        {{"--bogus", "--count", "0"}, "unknown option '--bogus'"},
    };
    for (const auto& [args, error] : cases) {
        const Read r = read(args);
        EXPECT_EQ(r.error, error) << args.front();
    }
}

// The value given to --fast is an error, so the loop ends before "later" can be added to the plain
// arguments.
TEST(OptionReader, StopsReadingAtTheFirstError) {
    const Read r = read({"--fast=1", "later"});
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.plain.empty());
}

}  // namespace
