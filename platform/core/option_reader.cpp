/*
 * Reads command-line arguments one at a time. next() steps to an argument and splits off an inline
 * value; flag(), text() or positiveNumber() then fills the caller's variable, with value() taking
 * the following argument when there is no inline one. The first error is kept and makes next()
 * return false, so a reading loop ends there.
 */
#include "platform/core/option_reader.h"

#include <charconv>
#include <utility>

namespace platform {

// The views point into argv, which must outlive them.
std::vector<std::string_view> programArguments(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return args;
}

std::string quoted(std::string_view text) {
    std::string result = "'";
    result.append(text).append("'");
    return result;
}

bool OptionReader::next() {
    if (!ok() || next_ >= args_.size()) return false;
    argument_ = args_[next_++];
    name_ = argument_;
    inlineValue_.reset();
    if (argument_.starts_with("--")) {
        // Splits at the first "=", so "--x=a=b" has the name "--x" and the value "a=b".
        if (const auto eq = argument_.find('='); eq != std::string_view::npos) {
            name_ = argument_.substr(0, eq);
            inlineValue_ = argument_.substr(eq + 1);
        }
    }
    return true;
}

void OptionReader::fail(std::string message) {
    if (ok()) error_ = std::move(message);
}

bool OptionReader::once(bool alreadySet) {
    if (alreadySet) fail("option " + quoted(name_) + " is given more than once");
    return !alreadySet;
}

void OptionReader::flag(bool& out) {
    if (inlineValue_) {
        fail("option " + quoted(name_) + " takes no value");
        return;
    }
    // A variable that is already true counts as given before, so it must start false.
    if (once(out)) out = true;
}

// The value after "=" or the next argument; an error when there is none, when it is empty or
// when the next argument is itself an option.
std::optional<std::string_view> OptionReader::value(std::string_view what) {
    std::string_view v;
    if (inlineValue_) {
        v = *inlineValue_;
    } else {
        // next_ stays on a following option, so it isn't swallowed as a value; "-5" does pass
        // here, and positiveNumber() refuses it.
        if (next_ >= args_.size() || args_[next_].starts_with("--")) {
            fail("option " + quoted(name_) + " needs a value: " + std::string(what));
            return std::nullopt;
        }
        v = args_[next_++];
    }
    if (v.empty()) {
        fail("option " + quoted(name_) + " needs a non-empty value: " + std::string(what));
        return std::nullopt;
    }
    return v;
}

void OptionReader::text(std::optional<std::string>& out, std::string_view what) {
    if (!once(out.has_value())) return;
    if (const auto v = value(what)) out = std::string(*v);
}

void OptionReader::positiveNumber(std::optional<int>& out, std::string_view what) {
    if (!once(out.has_value())) return;
    const auto v = value(what);
    if (!v) return;
    int n = 0;
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    // Comparing `end` with the end of the text rejects "12x", where from_chars stops after 12.
    if (ec != std::errc() || end != v->data() + v->size() || n <= 0) {
        // A huge negative number is out of range too, but there the sign is the problem, so the
        // size hint is left out.
        const bool tooLarge = ec == std::errc::result_out_of_range && !v->starts_with("-");
        fail("option " + quoted(name_) + " needs a positive whole number" +
             (tooLarge ? " that fits in an int" : "") + ", not " + quoted(*v));
        return;
    }
    out = n;
}

}  // namespace platform
