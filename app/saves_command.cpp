#include "saves_command.h"

#include <cstdio>
#include <iostream>
#include <system_error>

#include "framework/persistence/saves_report.h"

int runSaves(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(dataFolder, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        std::cout << "Data folder " << dataFolder.string() << ": none\n";
        return 0;
    }
    if (ec) {
        std::fprintf(stderr, "vantor: cannot read the data folder %s: %s\n", dataFolder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (status.type() != std::filesystem::file_type::directory) {
        std::fprintf(stderr, "vantor: the data folder %s is not a folder\n", dataFolder.c_str());
        return 1;
    }
    return VantorGameEngine::printSaves(dataFolder, std::cout);
}
