/*
 * Turns the program's arguments into options for the game, saves or check-levels. The first
 * argument picks the command, then one left-to-right pass hands each option to a helper that
 * checks it and stores it in the result. The helpers share the read position with the loops, so a
 * helper that takes the next argument as a value also moves the loop past it. The first error ends
 * the pass and is the one reported, and the options then go back to their defaults.
 */
#include "platform/core/command_line.h"

#include <charconv>
#include <vector>

namespace platform {
namespace {

std::string quoted(std::string_view text) {
    std::string result = "'";
    result.append(text).append("'");
    return result;
}

// Keeps a view of the arguments and a reference to the result, so both must outlive it. The read
// position is not rewound at the end, so one Parser serves one run.
class Parser {
public:
    Parser(std::span<const std::string_view> args, CommandLineResult& result) : args_(args), result_(result) {}

    void run() {
        CommandLineOptions& o = result_.options;
        if (!args_.empty() && args_[0] == "saves") {
            o.command = CommandLineCommand::Saves;
            index_ = 1;
        } else if (!args_.empty() && args_[0] == "check-levels") {
            checkLevels();
            return;
        }
        const bool saves = o.command == CommandLineCommand::Saves;
        while (index_ < args_.size() && result_.ok()) {
            const std::string_view arg = args_[index_++];
            // Branches compare the bare name, so "--scene demo" and "--scene=demo" take the same
            // path.
            const auto [name, inlineValue] = splitOption(arg);

            if (name == "--help") {
                flag(name, inlineValue, o.help);
            } else if (name == "--data-dir") {
                text(name, inlineValue, o.dataDir);
            } else if (!saves && name == "--version") {
                flag(name, inlineValue, o.version);
            } else if (!saves && name == "--headless") {
                flag(name, inlineValue, o.headless);
            } else if (!saves && name == "--scene") {
                text(name, inlineValue, o.scene);
            } else if (!saves && name == "--screenshot") {
                text(name, inlineValue, o.screenshot);
            } else if (!saves && name == "--record") {
                text(name, inlineValue, o.record);
            } else if (!saves && name == "--replay") {
                text(name, inlineValue, o.replay);
            } else if (!saves && name == "--frames") {
                frames(name, inlineValue, o.frames);
            } else if (!saves && name == "--autoplay") {
                // The game's own options get a clearer message under saves than "unknown option".
                // A new game-only option needs its name here too, or saves will report it as
                // unknown.
                flag(name, inlineValue, o.autoplay);
            } else if (saves && (name == "--version" || name == "--headless" || name == "--scene" ||
                                 name == "--screenshot" || name == "--frames" || name == "--record" ||
                                 name == "--replay" || name == "--autoplay")) {
                fail("option " + quoted(name) + " does not apply to the saves command");
            } else if (arg == "saves") {
                // A leading "saves" was consumed above, so this is a later one, as in "--headless
                // saves" or "saves saves". In "--data-dir saves" the word is taken as the folder
                // and never gets here.
                fail("the command 'saves' must be the first argument");
            } else if (arg.starts_with("-")) {
                // Quotes the whole argument with any "=value", since the name was not recognised.
                fail("unknown option " + quoted(arg));
            } else {
                fail("unexpected argument " + quoted(arg));
            }
        }
    }

private:
    struct SplitOption {
        std::string_view name;
        std::optional<std::string_view> inlineValue;
    };

    // "--name=value" carries its value; anything else is a name alone.
    static SplitOption splitOption(std::string_view arg) {
        SplitOption split{arg, std::nullopt};
        if (arg.starts_with("--")) {
            // Only the first "=" splits: "--scene=a=b" gives the value "a=b". "--scene=" gives an
            // empty value rather than none, which lets value() tell an empty value from a missing
            // one.
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                split.name = arg.substr(0, eq);
                split.inlineValue = arg.substr(eq + 1);
            }
        }
        return split;
    }

    // Has its own loop because this command takes a positional argument, the level range, which
    // may stand before, between or after the options.
    void checkLevels() {
        CommandLineOptions& o = result_.options;
        o.command = CommandLineCommand::CheckLevels;
        index_ = 1;
        bool haveRange = false;
        while (index_ < args_.size() && result_.ok()) {
            const std::string_view arg = args_[index_++];
            const auto [name, inlineValue] = splitOption(arg);
            if (name == "--help") {
                flag(name, inlineValue, o.help);
            } else if (name == "--no-shoot") {
                flag(name, inlineValue, o.noShoot);
            } else if (name == "--maps") {
                text(name, inlineValue, o.mapsDir);
            } else if (arg.starts_with("-")) {
                // Tested before the range, so "-5" is reported as an option and never reaches
                // levelRange.
                fail("option " + quoted(arg) + " does not apply to the check-levels command");
            } else if (haveRange) {
                fail("unexpected argument " + quoted(arg));
            } else {
                haveRange = true;
                levelRange(arg);
            }
        }
        // --help alone is enough without a range. If the loop stopped on an error, fail() keeps
        // that earlier message.
        if (!haveRange && !o.help) fail("check-levels needs the levels to play, such as 1-30");
    }

    // Accepts "FROM-TO" or a single level: "1-30" sets 1 and 30, while "7" has no dash, so both
    // ends become 7. In "5-" the second part is empty and is refused.
    void levelRange(std::string_view arg) {
        CommandLineOptions& o = result_.options;
        const auto dash = arg.find('-');
        const std::string_view from = arg.substr(0, dash);
        const std::string_view to = dash == std::string_view::npos ? from : arg.substr(dash + 1);
        const auto number = [](std::string_view v, int& out) {
            // The parse must reach the end of the text, which refuses "3x" and also "1-2-3", whose
            // second part "2-3" stops at the dash. A number too big for an int comes back as an
            // error code.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
            return !v.empty() && ec == std::errc() && end == v.data() + v.size() && out >= 1;
        };
        if (!number(from, o.firstLevel) || !number(to, o.lastLevel) || o.firstLevel > o.lastLevel) {
            fail("check-levels needs levels FROM-TO with 1 <= FROM <= TO, not " + quoted(arg));
        }
    }

    // Keeps the first message. Later calls change nothing, so callers may go on to their own
    // checks after a failure.
    void fail(std::string message) {
        if (result_.ok()) result_.error = std::move(message);
    }

    // Returns whether the option may still be stored, and reports a repeat otherwise.
    bool once(std::string_view name, bool alreadySet) {
        if (alreadySet) fail("option " + quoted(name) + " is given more than once");
        return !alreadySet;
    }

    // The stored bool doubles as the "already seen" mark, so a flag option has to default to false
    // for its first use to be accepted.
    void flag(std::string_view name, std::optional<std::string_view> inlineValue, bool& out) {
        if (inlineValue) {
            fail("option " + quoted(name) + " takes no value");
            return;
        }
        if (once(name, out)) out = true;
    }

    // The value after "=" or the next argument; an error when there is none, when it is
    // empty or when the next argument is itself an option.
    std::optional<std::string_view> value(std::string_view name, std::optional<std::string_view> inlineValue,
                                          std::string_view what) {
        std::string_view v;
        if (inlineValue) {
            v = *inlineValue;
        } else {
            // Only a leading "--" counts as an option here, so "-5" is taken as a value and left
            // to the caller to judge. A value that does start with "--" can be given inline, as in
            // "--scene=--x".
            if (index_ >= args_.size() || args_[index_].starts_with("--")) {
                fail("option " + quoted(name) + " needs a value: " + std::string(what));
                return std::nullopt;
            }
            // Consumes the argument, so the calling loop does not see the value as an argument of
            // its own.
            v = args_[index_++];
        }
        if (v.empty()) {
            fail("option " + quoted(name) + " needs a non-empty value: " + std::string(what));
            return std::nullopt;
        }
        return v;
    }

    void text(std::string_view name, std::optional<std::string_view> inlineValue, std::optional<std::string>& out) {
        // Checked before the value is read, so a repeated option is reported as a repeat even when
        // its second value is missing.
        if (!once(name, out.has_value())) return;
        // Names the kind of value for the error message only. A new text option is described as "a
        // file" unless it is added here.
        std::string what = name == "--data-dir" || name == "--maps" ? "a folder" : name == "--scene" ? "a scene name" : "a file";
        // Copies the text, so the result does not depend on the arguments staying alive.
        if (auto v = value(name, inlineValue, what)) out = std::string(*v);
    }

    void frames(std::string_view name, std::optional<std::string_view> inlineValue, std::optional<int>& out) {
        if (!once(name, out.has_value())) return;
        const auto v = value(name, inlineValue, "a positive whole number of frames");
        if (!v) return;
        int n = 0;
        const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        // Text such as "10x" leaves characters unread and is refused, as are 0 and negative
        // numbers.
        if (ec != std::errc() || end != v->data() + v->size() || n <= 0) {
            // "99999999999" is out of range and gets the hint about fitting in an int.
            // "-99999999999" is out of range too, but its real problem is the sign, so the hint is
            // left out.
            const bool tooLarge = ec == std::errc::result_out_of_range && !v->starts_with("-");
            fail("option " + quoted(name) + " needs a positive whole number" + (tooLarge ? " that fits in an int" : "") +
                 ", not " + quoted(*v));
            return;
        }
        out = n;
    }

    std::span<const std::string_view> args_;
    CommandLineResult& result_;
    // The next argument to read; value() advances it as well as the loops.
    std::size_t index_ = 0;
};

}  // namespace

CommandLineResult parseCommandLine(std::span<const std::string_view> args) {
    CommandLineResult result;
    Parser(args, result).run();
    // Tested after the whole pass, so the order of the two options does not matter and an earlier
    // error is not overwritten.
    if (result.ok() && result.options.record && result.options.replay) {
        result.error = "options '--record' and '--replay' cannot be used together";
    }
    // A failed parse hands back default options, so a caller cannot act on a half-read command
    // line.
    if (!result.ok()) result.options = CommandLineOptions{};
    return result;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Skips the program name at index 0. A null entry becomes an empty argument, which is then
    // reported like any other unexpected or empty one.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return parseCommandLine(std::span<const std::string_view>(args));
}

// Written by hand, separately from the Parser branches, so an option added or renamed there must
// be changed here too.
std::string usageText(std::string_view programName) {
    const std::string p(programName);
    return "Usage:\n"
           "  " + p + " [options]          run the game\n"
           "  " + p + " saves [options]    inspect the saved games\n"
           "  " + p + " check-levels FROM-TO [options]\n"
           "                       the bot plays levels FROM to TO headless and reports each\n"
           "\n"
           "Game options:\n"
           "  --help               show this text and exit\n"
           "  --version            show the version and exit\n"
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
           "  --no-shoot           the bot steers but never fires\n"
           "  --maps DIR           write a top-down picture of each level to DIR\n"
           "\n"
           "Saves options:\n"
           "  --data-dir DIR       the data folder to inspect\n"
           "  --help               show this text and exit\n"
           "\n"
           "A value may also be written as --option=VALUE.\n";
}

}  // namespace platform
