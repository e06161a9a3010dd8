#pragma once
// The game executable's arguments.
//
//   vantor [--headless] [--frames N] [--scene NAME] [--screenshot FILE] [--data-dir DIR]
//          [--record FILE | --replay FILE] [--autoplay] [--quiet]
//   vantor -h | --help | -v | --version
//   vantor saves [--data-dir DIR] [--quiet]
//   vantor check-levels FROM-TO [--no-shoot] [--continue] [--no-rivals] [--maps DIR] [--quiet]
//
// A value may follow its option as the next argument or after "=" (--frames=10).
// Each option may be given once. The subcommand, when present, is the first argument.
// On an error the caller prints errorText() to stderr and exits with
// kCommandLineErrorExitCode (2).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "exit_status.h"

namespace VantorApp {

inline constexpr int kCommandLineErrorExitCode = kCannotStartExitCode;

enum class CommandLineCommand {
    Game,         // run the game (the default)
    Saves,        // the saves tool: "vantor saves ..."
    CheckLevels,  // the bot plays levels headless: "vantor check-levels 1-30"
};

struct CommandLineOptions {
    CommandLineCommand command = CommandLineCommand::Game;
    bool help = false;                      // -h, --help (also accepted after a command)
    bool version = false;                   // -v, --version
    bool quiet = false;                     // --quiet: of the log lines, errors only
    bool headless = false;                  // --headless
    std::optional<std::string> dataDir;     // --data-dir DIR (game and saves)
    std::optional<int> frames;              // --frames N, N >= 1: stop after N frames
    std::optional<std::string> scene;       // --scene NAME: start in this scene
    std::optional<std::string> screenshot;  // --screenshot FILE: save the last frame
    std::optional<std::string> record;      // --record FILE: write every frame's touches
    std::optional<std::string> replay;      // --replay FILE: play the touches of a record
    bool autoplay = false;                  // --autoplay: the bot plays from the main menu on
    int firstLevel = 0;                     // check-levels FROM-TO, 1 <= FROM <= TO
    int lastLevel = 0;
    bool noShoot = false;                // --no-shoot: the bot steers but never fires
    bool continueAfterDeath = false;     // --continue: the bot dies once and continues
    bool noRivals = false;               // --no-rivals: the bot races alone
    std::optional<std::string> mapsDir;  // --maps DIR: a top-down picture of each level
};

struct CommandLineResult {
    CommandLineOptions options;  // meaningful when ok()
    std::string error;           // empty when ok(); else names the argument at fault

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// `args` are the arguments without the program name (argv[1] onwards).
[[nodiscard]] CommandLineResult parseCommandLine(std::span<const std::string_view> args);
// argv as main() receives it; argv[0] (the program name) is skipped.
[[nodiscard]] CommandLineResult parseCommandLine(int argc, const char* const* argv);

// The usage text, several lines ending in a newline.
[[nodiscard]] std::string usageText(std::string_view programName = "vantor");
// What a bad command line prints: the error on one line, then where the usage is.
[[nodiscard]] std::string errorText(std::string_view error,
                                    std::string_view programName = "vantor");

}  // namespace VantorApp
