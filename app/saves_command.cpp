/*
 * Reports on the saves in a data folder after ruling out paths that cannot be read as one. A
 * missing folder is a normal answer on stdout, while a failed lookup or a path of another type
 * goes to stderr. Only an existing folder is locked, and the result of printSaves then becomes the
 * exit status.
 */
#include "saves_command.h"

#include <cstdio>
#include <iostream>
#include <system_error>

#include "exit_status.h"
#include "framework/persistence/saves_report.h"
#include "game/flow/progress_file.h"
#include "game/shop/inventory_file.h"
#include "platform/services/data_folder_lock.h"

int runSaves(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(dataFolder, ec);
    // Tested before ec, because status() can set ec for a missing path too, which would turn
    // "none" into an error.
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
    try {
        // Held while reading, so a game cannot start on the folder and change it meanwhile.
        const platform::DataFolderLock lock = platform::DataFolderLock::shared(dataFolder);
        const VantorGameEngine::GameSaveFile gameFiles[] = {VantorGame::progressSaveFile(),
                                                            VantorGame::inventorySaveFile()};
        // The report is finished before the lock is released on return.
        return VantorGameEngine::printSaves(dataFolder, std::cout, gameFiles);
    } catch (const platform::DataFolderInUse& e) {
        std::fprintf(stderr, "vantor: %s; read its saves once it has quit\n", e.what());
        return VantorApp::kCannotStartExitCode;
    }
}
