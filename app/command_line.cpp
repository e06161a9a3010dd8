/*
 * Turns the program's arguments into CommandLineOptions or a single error text. parseCommandLine
 * picks the command from the first argument, then passes the remaining ones through an
 * OptionReader to one of two loops. The game and the saves tool share a loop driven by the two
 * option tables, while check-levels has its own because it also takes a level range. Faults are
 * recorded in the reader with fail(), and parseCommandLine looks at them once the loop has ended.
 */
#include "command_line.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/option_reader.h"

namespace VantorApp {
namespace {

using platform::OptionReader;
using platform::quoted;

// One table row. The lambdas in the tables capture nothing, so they convert to plain function
// pointers and the tables can be constexpr.
struct Option {
    std::string_view name;
    void (*read)(OptionReader&, CommandLineOptions&);
    // Empty when the option has no short form.
    std::string_view shortName = {};
};

// Options of the game and of the saves tool alike.
constexpr Option kSharedOptions[] = {
    {"--help", [](OptionReader& r, CommandLineOptions& o) { r.flag(o.help); }, "-h"},
    {"--quiet", [](OptionReader& r, CommandLineOptions& o) { r.flag(o.quiet); }},
    {"--data-dir", [](OptionReader& r, CommandLineOptions& o) { r.text(o.dataDir, "a folder"); }},
};

// Options of the game alone; the saves tool names them as not its own.
constexpr Option kGameOptions[] = {
    {"--version", [](OptionReader& r, CommandLineOptions& o) { r.flag(o.version); }, "-v"},
    {"--headless", [](OptionReader& r, CommandLineOptions& o) { r.flag(o.headless); }},
    {"--scene", [](OptionReader& r, CommandLineOptions& o) { r.text(o.scene, "a scene name"); }},
    {"--screenshot",
     [](OptionReader& r, CommandLineOptions& o) { r.text(o.screenshot, "a file"); }},
    {"--record", [](OptionReader& r, CommandLineOptions& o) { r.text(o.record, "a file"); }},
    {"--replay", [](OptionReader& r, CommandLineOptions& o) { r.text(o.replay, "a file"); }},
    {"--frames",
     [](OptionReader& r, CommandLineOptions& o) {
         r.positiveNumber(o.frames, "a positive whole number of frames");
     }},
    {"--autoplay", [](OptionReader& r, CommandLineOptions& o) { r.flag(o.autoplay); }},
};

// Linear search by long or short name; null when the table has no such option.
template <std::size_t N>
const Option* find(const Option (&options)[N], std::string_view name) {
    for (const Option& option : options) {
        // Without the emptiness test, an empty name would match the first option that has no short
        // form, such as --quiet.
        if (option.name == name || (!option.shortName.empty() && option.shortName == name))
            return &option;
    }
    return nullptr;
}

// Words the error for an argument that neither table knows. The word "saves" gets here when it is
// not the first argument, or when it is given a second time, as in "saves saves".
void refuseUnexpected(OptionReader& r) {
    if (r.argument() == "saves") {
        r.fail("the command 'saves' must be the first argument");
    } else if (r.argument().starts_with("-")) {
        r.fail("unknown option " + quoted(r.argument()));
    } else {
        r.fail("unexpected argument " + quoted(r.argument()));
    }
}

// The game table is searched for the saves tool too, so that "saves --frames 10" is told the
// option does not apply, instead of that it is unknown.
void readGameOrSaves(OptionReader& r, CommandLineOptions& o) {
    const bool saves = o.command == CommandLineCommand::Saves;
    while (r.next()) {
        const Option* game = find(kGameOptions, r.name());
        if (const Option* shared = find(kSharedOptions, r.name())) {
            shared->read(r, o);
        } else if (game != nullptr && !saves) {
            game->read(r, o);
        } else if (game != nullptr) {
            r.fail("option " + quoted(r.name()) + " does not apply to the saves command");
        } else {
            refuseUnexpected(r);
        }
    }
}

// Reads "1-30" as 1 to 30, and a lone "7" as 7 to 7. The split is at the first dash, so "1-2-3"
// leaves "2-3" as the upper end and is refused for its dash, and "5-" is refused for its empty
// upper end.
void readLevelRange(OptionReader& r, CommandLineOptions& o) {
    const std::string_view arg = r.argument();
    const auto dash = arg.find('-');
    const std::string_view from = arg.substr(0, dash);
    const std::string_view to = dash == std::string_view::npos ? from : arg.substr(dash + 1);
    // The numbers are read as long long and compared with this limit first, so the casts to int
    // below cannot lose anything.
    constexpr long long kLastLevel = std::numeric_limits<std::int32_t>::max();
    long long first = 0;
    long long last = 0;
    // Digits only: a number too long for any type is past the last level too.
    const auto number = [](std::string_view v, long long& out) {
        if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos) return false;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
        // On overflow from_chars leaves out unchanged, here at 0, which would be reported as a
        // malformed range. The largest value leads to the message about the last level instead.
        if (ec == std::errc::result_out_of_range) out = std::numeric_limits<long long>::max();
        return out >= 1;
    };
    if (!number(from, first) || !number(to, last) || first > last) {
        // Once first <= last holds, testing last against the limit covers both ends.
        r.fail("check-levels needs levels FROM-TO with 1 <= FROM <= TO, not " + quoted(arg));
    } else if (last > kLastLevel) {
        r.fail("check-levels plays levels up to " + std::to_string(kLastLevel) + ", the last " +
               "a player reaches, not " + quoted(arg));
    } else {
        o.firstLevel = static_cast<int>(first);
        o.lastLevel = static_cast<int>(last);
    }
}

// Known options are tested first, then anything else starting with a dash is refused, so only a
// bare word can be taken as the range. That refusal covers game options too, such as --data-dir.
void readCheckLevels(OptionReader& r, CommandLineOptions& o) {
    bool haveRange = false;
    while (r.next()) {
        if (r.name() == "--help" || r.name() == "-h") {
            r.flag(o.help);
        } else if (r.name() == "--quiet") {
            r.flag(o.quiet);
        } else if (r.name() == "--no-shoot") {
            r.flag(o.noShoot);
        } else if (r.name() == "--continue") {
            r.flag(o.continueAfterDeath);
        } else if (r.name() == "--no-rivals") {
            r.flag(o.noRivals);
        } else if (r.name() == "--maps") {
            r.text(o.mapsDir, "a folder");
        } else if (r.argument().starts_with("-")) {
            r.fail("option " + quoted(r.argument()) +
                   " does not apply to the check-levels command");
        } else if (haveRange) {
            r.fail("unexpected argument " + quoted(r.argument()));
        } else {
            // Set even if the range turns out bad, so the check after the loop does not also
            // report it as missing.
            haveRange = true;
            readLevelRange(r, o);
        }
    }
    // "check-levels --help" is complete without a range.
    if (!haveRange && !o.help) r.fail("check-levels needs the levels to play, such as 1-30");
}

}  // namespace

CommandLineResult parseCommandLine(std::span<const std::string_view> args) {
    CommandLineResult result;
    CommandLineOptions& o = result.options;
    // With no arguments this stays empty and matches no command, so the game runs.
    const std::string_view first = args.empty() ? std::string_view() : args[0];
    if (first == "saves") o.command = CommandLineCommand::Saves;
    if (first == "check-levels") o.command = CommandLineCommand::CheckLevels;
    // subspan(1) drops the command word. It needs at least one argument, which holds because a
    // command other than Game is set only when args[0] matched.
    OptionReader reader(o.command == CommandLineCommand::Game ? args : args.subspan(1));
    if (o.command == CommandLineCommand::CheckLevels) {
        readCheckLevels(reader, o);
    } else {
        readGameOrSaves(reader, o);
    }
    // Tested only while no error stands, so an earlier fault keeps its own message.
    if (reader.ok() && o.record && o.replay)
        reader.fail("options '--record' and '--replay' cannot be used together");
    if (!reader.ok()) {
        result.error = reader.error();
        // o refers to result.options, so a failed parse hands back defaults, not half-read
        // options. A --help given beside a bad argument is therefore dropped and the error is
        // reported.
        o = CommandLineOptions{};
    }
    return result;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    // The vector has to outlive the call below, since the span only points into it.
    const std::vector<std::string_view> args = platform::programArguments(argc, argv);
    return parseCommandLine(std::span<const std::string_view>(args));
}

// Written by hand, apart from the option tables: an option added to a table or to readCheckLevels
// needs its line here too.
std::string usageText(std::string_view programName) {
    const std::string p(programName);
    return "Usage:\n"
           "  " +
           p +
           " [options]          run the game\n"
           "  " +
           p +
           " saves [options]    inspect the saved games\n"
           "  " +
           p +
           " check-levels FROM-TO [options]\n"
           "                       the bot plays levels FROM to TO headless and reports each\n"
           "\n"
           "Game options:\n"
           "  -h, --help           show this text and exit\n"
           "  -v, --version        show the version and exit\n"
           "  --quiet              log errors only (log lines go to stderr; results such as\n"
           "                       how a level ended go to stdout either way)\n"
           "  --data-dir DIR       keep saves and preferences in DIR\n"
           "                       (default: $VANTOR_DATA_DIR, else $XDG_DATA_HOME/vantor,\n"
           "                       else ~/.local/share/vantor)\n"
           "  --headless           run without a window\n"
           "  --frames N           stop after N frames (N >= 1)\n"
           "  --scene NAME         start in the scene NAME (default: entryScene, the game;\n"
           "                       Level_001 a level alone, demo, ui-demo, menu-demo)\n"
           "  --screenshot FILE    save the last frame to FILE (PNG)\n"
           "  --record FILE        write every frame's touches to FILE (JSON lines)\n"
           "  --replay FILE        play the touches written by --record instead of live input\n"
           "  --autoplay           the bot plays, from the main menu on, level after level\n"
           "\n"
           "Check-levels options:\n"
           "  --no-shoot           the bot steers but never fires, and races alone\n"
           "  --continue           the bot dies once on purpose, watches the video, goes on\n"
           "  --no-rivals          the bot races alone\n"
           "  --quiet, -h, --help  as for the game\n"
           "  --maps DIR           write a top-down picture of each level to DIR\n"
           "\n"
           "Saves options:\n"
           "  --data-dir DIR       the data folder to inspect\n"
           "  --quiet, -h, --help  as for the game\n"
           "\n"
           "A value may also be written as --option=VALUE.\n";
}

// For the error "x" and the program "vantor" this gives "vantor: x", then "Try 'vantor --help' for
// more information." on a second line.
std::string errorText(std::string_view error, std::string_view programName) {
    const std::string p(programName);
    return p + ": " + std::string(error) + "\nTry '" + p + " --help' for more information.\n";
}

}  // namespace VantorApp
