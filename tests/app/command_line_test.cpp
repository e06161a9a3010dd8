/*
 * Tests the command line parser and the texts shown to the user. Two tables drive most of it:
 * accepted argument lists are compared with a full set of expected options, and refused ones with
 * fragments that the error has to contain. Small builders make the expected options, starting from
 * the defaults, so a table row states only what its arguments change. The remaining tests cover
 * which error is reported, the argc/argv form, the error and usage texts and the exit code.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VantorApp::CommandLineCommand;
using VantorApp::CommandLineOptions;
using VantorApp::parseCommandLine;

// Taking a vector lets a test pass a braced list of literals. The span only views that vector, so
// it must not be kept beyond the call.
VantorApp::CommandLineResult parse(const std::vector<std::string_view>& args) {
    return parseCommandLine(std::span<const std::string_view>(args));
}

struct GoodCase {
    std::vector<std::string_view> args;
    CommandLineOptions expected;
};

// Untouched defaults are the expected result for an empty argument list, so this also fixes what
// running without arguments means.
CommandLineOptions game() { return CommandLineOptions{}; }
CommandLineOptions saves() {
    CommandLineOptions o;
    o.command = CommandLineCommand::Saves;
    return o;
}
// Both ends are inclusive in the tables' notation: the argument 7 is expected as 7 to 7. The pair
// 0, 0 is used where help is asked for without a range.
CommandLineOptions checkLevels(int from, int to) {
    CommandLineOptions o;
    o.command = CommandLineCommand::CheckLevels;
    o.firstLevel = from;
    o.lastLevel = to;
    return o;
}
// Takes the options by value, changes that copy and returns it, so a base and its changes fit into
// one expression inside a table row.
template <typename F>
CommandLineOptions with(CommandLineOptions o, F change) {
    change(o);
    return o;
}

// Compares field by field, so a field added to the options is not checked until it gets a line
// here. EXPECT rather than ASSERT lets one run show every differing field, and the label tells
// which row it came from.
void expectSame(const CommandLineOptions& got, const CommandLineOptions& want,
                const std::string& label) {
    EXPECT_EQ(got.command, want.command) << label;
    EXPECT_EQ(got.help, want.help) << label;
    EXPECT_EQ(got.version, want.version) << label;
    EXPECT_EQ(got.quiet, want.quiet) << label;
    EXPECT_EQ(got.headless, want.headless) << label;
    EXPECT_EQ(got.dataDir, want.dataDir) << label;
    EXPECT_EQ(got.frames, want.frames) << label;
    EXPECT_EQ(got.scene, want.scene) << label;
    EXPECT_EQ(got.screenshot, want.screenshot) << label;
    EXPECT_EQ(got.record, want.record) << label;
    EXPECT_EQ(got.replay, want.replay) << label;
    EXPECT_EQ(got.autoplay, want.autoplay) << label;
    EXPECT_EQ(got.firstLevel, want.firstLevel) << label;
    EXPECT_EQ(got.lastLevel, want.lastLevel) << label;
    EXPECT_EQ(got.noShoot, want.noShoot) << label;
    EXPECT_EQ(got.continueAfterDeath, want.continueAfterDeath) << label;
    EXPECT_EQ(got.noRivals, want.noRivals) << label;
    EXPECT_EQ(got.mapsDir, want.mapsDir) << label;
}

// The brackets make empty arguments and stray spaces visible in a failure message: `--data-dir`
// followed by an empty string prints as "args: [--data-dir] []".
std::string join(const std::vector<std::string_view>& args) {
    std::string s = "args:";
    for (auto a : args) s.append(" [").append(a).append("]");
    return s;
}

TEST(CommandLine, AcceptsTheDocumentedForms) {
    // The rows cover both ways of giving a value, `--name value` and `--name=value`, and edge
    // values such as the largest int, 2147483647. A lone "-" is accepted as the screenshot's value
    // although it begins with a dash.
    const std::vector<GoodCase> cases{
        {{}, game()},
        {{"--help"}, with(game(), [](auto& o) { o.help = true; })},
        {{"--version"}, with(game(), [](auto& o) { o.version = true; })},
        {{"-h"}, with(game(), [](auto& o) { o.help = true; })},
        {{"-v"}, with(game(), [](auto& o) { o.version = true; })},
        {{"--quiet", "--headless"}, with(game(), [](auto& o) { o.quiet = o.headless = true; })},
        {{"saves", "-h", "--quiet"}, with(saves(), [](auto& o) { o.help = o.quiet = true; })},
        {{"check-levels", "-h"}, with(checkLevels(0, 0), [](auto& o) { o.help = true; })},
        {{"check-levels", "1-2", "--quiet"},
         with(checkLevels(1, 2), [](auto& o) { o.quiet = true; })},
        {{"--headless"}, with(game(), [](auto& o) { o.headless = true; })},
        {{"--data-dir", "/tmp/x"}, with(game(), [](auto& o) { o.dataDir = "/tmp/x"; })},
        {{"--data-dir=rel/dir"}, with(game(), [](auto& o) { o.dataDir = "rel/dir"; })},
        {{"--frames", "1"}, with(game(), [](auto& o) { o.frames = 1; })},
        {{"--frames", "600"}, with(game(), [](auto& o) { o.frames = 600; })},
        {{"--frames=2147483647"}, with(game(), [](auto& o) { o.frames = 2147483647; })},
        {{"--scene", "Level"}, with(game(), [](auto& o) { o.scene = "Level"; })},
        {{"--screenshot", "out.png"}, with(game(), [](auto& o) { o.screenshot = "out.png"; })},
        {{"--screenshot", "-"}, with(game(), [](auto& o) { o.screenshot = "-"; })},
        {{"--headless", "--frames", "3", "--scene", "Menu", "--screenshot", "s.png", "--data-dir",
          "d"},
         with(game(),
              [](auto& o) {
                  o.headless = true;
                  o.frames = 3;
                  o.scene = "Menu";
                  o.screenshot = "s.png";
                  o.dataDir = "d";
              })},
        {{"--scene", "Has Space"}, with(game(), [](auto& o) { o.scene = "Has Space"; })},
        {{"--record", "run.jsonl"}, with(game(), [](auto& o) { o.record = "run.jsonl"; })},
        {{"--replay=run.jsonl"}, with(game(), [](auto& o) { o.replay = "run.jsonl"; })},
        {{"saves"}, saves()},
        {{"saves", "--data-dir", "/data"}, with(saves(), [](auto& o) { o.dataDir = "/data"; })},
        {{"saves", "--data-dir=/data"}, with(saves(), [](auto& o) { o.dataDir = "/data"; })},
        {{"saves", "--help"}, with(saves(), [](auto& o) { o.help = true; })},
        {{"--autoplay", "--headless"},
         with(game(), [](auto& o) { o.autoplay = o.headless = true; })},
        {{"check-levels", "1-30"}, checkLevels(1, 30)},
        {{"check-levels", "7"}, checkLevels(7, 7)},
        {{"check-levels", "2147483647-2147483647"}, checkLevels(2147483647, 2147483647)},
        {{"check-levels", "--no-shoot", "4-4", "--maps=out"},
         with(checkLevels(4, 4),
              [](auto& o) {
                  // This row puts one option before the range and one after it, so the range need
                  // not directly follow the command.
                  o.noShoot = true;
                  o.mapsDir = "out";
              })},
        {{"check-levels", "1-3", "--continue"},
         with(checkLevels(1, 3), [](auto& o) { o.continueAfterDeath = true; })},
        {{"check-levels", "1-3", "--no-rivals"},
         with(checkLevels(1, 3), [](auto& o) { o.noRivals = true; })},
    };
    for (const auto& c : cases) {
        const auto result = parse(c.args);
        // ASSERT ends the whole test at the first refused row, because comparing the options of a
        // failed parse would only add noise.
        ASSERT_TRUE(result.ok()) << join(c.args) << " error: " << result.error;
        expectSame(result.options, c.expected, join(c.args));
    }
}

// Holds fragments rather than whole messages, so the wording around them can change as long as the
// offending argument is still named.
struct BadCase {
    std::vector<std::string_view> args;
    std::vector<std::string_view> messageParts;  // each must appear in the error
};

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
    // Some rows mark fine distinctions. After `--frames`, "-3" is taken as a value and refused as
    // a number, while `--headless` after `--data-dir` means that the value is missing. Short
    // options are not combined, so "-hv" is one unknown option. A range ending at 2147483648, one
    // past the largest int, is refused, although 2147483647 is accepted above.
    const std::vector<BadCase> cases{
        {{"--bogus"}, {"unknown option", "'--bogus'"}},
        {{"-x"}, {"unknown option", "'-x'"}},
        {{"-hv"}, {"unknown option", "'-hv'"}},
        {{"saves", "-v"}, {"'-v'", "saves"}},
        {{"level1"}, {"unexpected argument", "'level1'"}},
        {{"--data-dir"}, {"'--data-dir'", "needs a value"}},
        {{"--data-dir", "--headless"}, {"'--data-dir'", "needs a value"}},
        {{"--data-dir="}, {"'--data-dir'", "non-empty"}},
        {{"--data-dir", ""}, {"'--data-dir'", "non-empty"}},
        {{"--scene"}, {"'--scene'", "needs a value"}},
        {{"--screenshot"}, {"'--screenshot'", "needs a value"}},
        {{"--frames"}, {"'--frames'", "needs a value"}},
        {{"--frames", "abc"}, {"'--frames'", "positive whole number", "'abc'"}},
        {{"--frames", "0"}, {"'--frames'", "positive whole number", "'0'"}},
        {{"--frames", "-3"}, {"'--frames'", "positive whole number", "'-3'"}},
        {{"--frames", "12x"}, {"'--frames'", "positive whole number", "'12x'"}},
        {{"--frames", "1.5"}, {"'--frames'", "'1.5'"}},
        {{"--frames", "+4"}, {"'--frames'", "'+4'"}},
        {{"--frames", " 4"}, {"'--frames'", "' 4'"}},
        {{"--frames", "99999999999"}, {"'--frames'", "fits in an int", "'99999999999'"}},
        {{"--frames=0"}, {"'--frames'", "'0'"}},
        {{"--frames", "2", "--frames", "3"}, {"'--frames'", "more than once"}},
        {{"--headless", "--headless"}, {"'--headless'", "more than once"}},
        {{"--headless=yes"}, {"'--headless'", "takes no value"}},
        {{"--help=1"}, {"'--help'", "takes no value"}},
        {{"--headless", "saves"}, {"'saves'", "first argument"}},
        {{"saves", "--frames", "3"}, {"'--frames'", "saves"}},
        {{"saves", "--headless"}, {"'--headless'", "saves"}},
        {{"saves", "--replay", "run.jsonl"}, {"'--replay'", "saves"}},
        {{"--record"}, {"'--record'", "needs a value"}},
        {{"--record", "a.jsonl", "--replay", "b.jsonl"}, {"'--record'", "'--replay'", "together"}},
        {{"saves", "--data-dir"}, {"'--data-dir'", "needs a value"}},
        {{"saves", "extra"}, {"unexpected argument", "'extra'"}},
        {{"--headless", "--frames", "5", "--nope"}, {"'--nope'"}},
        {{"saves", "--autoplay"}, {"'--autoplay'", "saves"}},
        {{"check-levels"}, {"check-levels", "such as 1-30"}},
        {{"check-levels", "30-1"}, {"FROM-TO", "'30-1'"}},
        {{"check-levels", "0-5"}, {"FROM-TO", "'0-5'"}},
        {{"check-levels", "a-b"}, {"'a-b'"}},
        {{"check-levels", "2147483647-2147483648"},
         {"up to 2147483647", "'2147483647-2147483648'"}},
        {{"check-levels", "1-99999999999999999999999"}, {"up to 2147483647"}},
        {{"check-levels", "1-2", "3-4"}, {"unexpected argument", "'3-4'"}},
        {{"check-levels", "1-2", "--headless"}, {"'--headless'", "check-levels"}},
        {{"check-levels", "1-2", "--maps"}, {"'--maps'", "needs a value"}},
    };
    for (const auto& c : cases) {
        const auto result = parse(c.args);
        ASSERT_FALSE(result.ok()) << join(c.args);
        // Each fragment is searched for on its own, so their order in the message does not matter,
        // and every one that is lacking is reported.
        for (auto part : c.messageParts) {
            EXPECT_NE(result.error.find(part), std::string::npos)
                << join(c.args) << " error: " << result.error << " lacks: " << part;
        }
    }
}

// Both arguments are wrong: 0 is no positive number and `--bogus` is unknown. The error must name
// the earlier one and leave the later one out.
TEST(CommandLine, ReportsTheFirstErrorOnly) {
    const auto result = parse({"--frames", "0", "--bogus"});
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("--frames"), std::string::npos);
    EXPECT_EQ(result.error.find("--bogus"), std::string::npos);
}

TEST(CommandLine, ArgvFormSkipsTheProgramName) {
    const char* argv[] = {"/usr/bin/vantor", "--headless", "--frames", "10"};
    // The count of 4 includes the program's path. If that path were parsed too, it would be
    // refused as an unexpected argument, as "level1" is in the table above.
    const auto result = parseCommandLine(4, argv);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 10);

    // A program name alone leaves no arguments, which must parse like the empty list.
    const char* only[] = {"vantor"};
    EXPECT_TRUE(parseCommandLine(1, only).ok());
}

// A bad argument used to print the whole usage after the error.
TEST(CommandLine, AnErrorIsOneLineAndAHintToHelp) {
    // Compared as a whole, unlike the fragments above, so the two line ends and both uses of the
    // program name are fixed exactly.
    EXPECT_EQ(VantorApp::errorText("unknown option '--bogus'", "vantor"),
              "vantor: unknown option '--bogus'\nTry 'vantor --help' for more information.\n");
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = VantorApp::usageText("vantor");
    // Looks only for the presence of each part, leaving the order and layout of the usage text
    // free.
    for (const char* part :
         {"-h, --help", "-v, --version", "--quiet", "--data-dir DIR", "--headless", "--frames N",
          "--scene NAME", "--screenshot FILE", "vantor saves", "--autoplay", "check-levels FROM-TO",
          "--no-shoot", "--continue", "--maps DIR"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // A second program name shows that the text uses the name it is given and not a fixed one.
    EXPECT_NE(VantorApp::usageText("game").find("game saves"), std::string::npos);
    // Scripts can depend on the exit code, so its value is pinned here as a number.
    EXPECT_EQ(VantorApp::kCommandLineErrorExitCode, 2);
}

}  // namespace
