/*
 * Keeps one list of named opaque colours and converts between a colour and its text. assign()
 * checks a whole list before storing it, and the lookups lean on those checks: with names and
 * colours unique, the first match is the only one. read() and nameOf() share opacityOf(), so an
 * opacity read from a percent is recognised when written back.
 */
#include "platform/core/palette.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// A space is refused here, which lets read() split its text at the first space.
bool isName(std::string_view name) {
    if (name.empty() || name[0] < 'a' || name[0] > 'z') return false;
    for (const char c : name) {
        if ((c < 'a' || c > 'z') && (c < '0' || c > '9') && c != '-') return false;
    }
    return true;
}

// The opacity a whole percent stands for, in the 255 steps a hex colour has.
float opacityOf(int percent) { return static_cast<float>((percent * 255 + 50) / 100) / 255.0f; }

bool sameOpaque(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

Palette& Palette::instance() {
    static Palette palette;
    return palette;
}

void Palette::assign(std::vector<Entry> entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, colour] = entries[i];
        if (!isName(name)) {
            throw std::invalid_argument("\"" + name +
                                        "\" is not a colour name (lower-case letters, digits "
                                        "and hyphens, starting with a letter)");
        }
        if (colour.a != 1) throw std::invalid_argument("\"" + name + "\" is not opaque");
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[j].first == name) {
                throw std::invalid_argument("\"" + name + "\" is named twice");
            }
            if (sameOpaque(entries[j].second, colour)) {
                throw std::invalid_argument("\"" + name + "\" is the colour of \"" +
                                            entries[j].first + "\"");
            }
        }
    }
    // Reached only when every entry passed, so a throw above leaves the previous palette in place.
    entries_ = std::move(entries);
}

std::optional<Color> Palette::read(std::string_view text) const {
    const std::size_t space = text.find(' ');
    const std::string_view name = text.substr(0, space);
    int percent = 100;
    if (space != std::string_view::npos) {
        const std::string_view amount = text.substr(space + 1);
        const char* end = amount.data() + amount.size();
        const auto [stop, error] = std::from_chars(amount.data(), end, percent);
        // The number must be followed by exactly one character, and that count is tested before
        // *stop is read. "ink 70%" gives 70; "ink 70", "ink 70 %" and "ink 101%" give none.
        if (error != std::errc{} || end - stop != 1 || *stop != '%' || percent < 0 ||
            percent > 100) {
            return std::nullopt;
        }
    }
    for (const auto& [entryName, colour] : entries_) {
        if (entryName != name) continue;
        Color out = colour;
        out.a = opacityOf(percent);
        return out;
    }
    return std::nullopt;
}

std::optional<std::string> Palette::nameOf(Color colour) const {
    const int percent = static_cast<int>(std::lround(colour.a * 100.0f));
    // Alpha 179/255 rounds to 70, and opacityOf(70) is 179/255 again, so it is written "70%".
    // Alpha 178/255 also rounds to 70 but differs, so it has no name.
    if (opacityOf(percent) != colour.a) return std::nullopt;
    for (const auto& [name, entry] : entries_) {
        if (!sameOpaque(entry, colour)) continue;
        return percent == 100 ? name : name + " " + std::to_string(percent) + "%";
    }
    return std::nullopt;
}

}  // namespace platform
