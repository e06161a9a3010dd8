#pragma once
// The built executable run as a person runs it, in a folder of its own: how it ended and what
// it printed. The run's data folder defaults to one inside that folder, its sound goes
// nowhere, and a run that overstays its time is killed.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace VantorApp::test {

struct VantorRun {
    // The exit status; -1 when a signal ended the run.
    int status = -1;
    bool timedOut = false;
    std::string out;
    std::string err;
};

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline VantorRun runVantor(const std::vector<std::string>& args,
                           const std::filesystem::path& folder,
                           std::chrono::seconds limit = std::chrono::seconds(120)) {
    const std::filesystem::path out = folder / "run-stdout.txt";
    const std::filesystem::path err = folder / "run-stderr.txt";
    std::vector<std::string> argv{VANTOR_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    // Set up before the fork: the child only redirects and starts the program.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        if (name != "VANTOR_DATA_DIR" && name != "XDG_DATA_HOME" && name != "ALSOFT_DRIVERS" &&
            name != "DISPLAY" && name != "WAYLAND_DISPLAY") {
            environment.emplace_back(text);
        }
    }
    environment.push_back("XDG_DATA_HOME=" + (folder / "xdg").string());
    environment.push_back("ALSOFT_DRIVERS=null");
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment) environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = ::open("/dev/null", O_RDONLY);
        if (outFd < 0 || errFd < 0 || nothing < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(errFd, STDERR_FILENO);
        ::execve(pointers[0], pointers.data(), environmentPointers.data());
        ::_exit(127);
    }
    VantorRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readText(out);
    run.err = readText(err);
    return run;
}

}  // namespace VantorApp::test
