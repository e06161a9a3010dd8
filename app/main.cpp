// vantor: the game executable.

#include <cstdio>

#include "platform/core/command_line.h"

int main(int argc, char** argv) {
    const platform::CommandLineResult parsed = platform::parseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "vantor: %s\n\n%s", parsed.error.c_str(), platform::usageText().c_str());
        return platform::kCommandLineErrorExitCode;
    }
    if (parsed.options.help) {
        std::printf("%s", platform::usageText().c_str());
        return 0;
    }
    if (parsed.options.version) {
        std::printf("vantor %s\n", VANTOR_VERSION);
        return 0;
    }
    return 0;
}
