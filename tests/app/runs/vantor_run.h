#pragma once
// The built executable run as a person runs it, in a folder of its own: how it ended and what
// it printed. The run's data folder defaults to one inside that folder, its sound goes
// nowhere, and a run that overstays its time is killed. A test may change the environment
// further, and start a run to let it go on while it starts another.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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

// On top of the defaults: a value sets the variable, none removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// Text that a run printed, shown whole when the part is missing.
inline ::testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class VantorProcess {
public:
    VantorProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
                  std::chrono::seconds limit = std::chrono::seconds(120),
                  const EnvironmentChanges& changes = {})
        : deadline_(std::chrono::steady_clock::now() + limit) {
        static std::atomic<int> runs{0};
        const std::string stem = "run-" + std::to_string(runs++);
        out_ = folder / (stem + "-stdout.txt");
        err_ = folder / (stem + "-stderr.txt");
        std::vector<std::string> argv{VANTOR_EXECUTABLE};
        if (const std::string emulator = VANTOR_EMULATOR; !emulator.empty()) {
            argv.insert(argv.begin(), emulator);  // a full path: nothing searches PATH here
        }
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        for (std::string& arg : argv) pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        // Set up before the fork: the child only redirects and starts the program.
        EnvironmentChanges all{{"VANTOR_DATA_DIR", std::nullopt},
                               {"DISPLAY", std::nullopt},
                               {"WAYLAND_DISPLAY", std::nullopt},
                               {"XDG_DATA_HOME", (folder / "xdg").string()},
                               {"ALSOFT_DRIVERS", "null"}};
        for (const auto& [name, value] : changes) all[name] = value;
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            if (!all.contains(std::string(text.substr(0, text.find('='))))) {
                environment.emplace_back(text);
            }
        }
        for (const auto& [name, value] : all) {
            if (value) environment.push_back(name + "=" + *value);
        }
        std::vector<char*> environmentPointers;
        for (std::string& entry : environment) environmentPointers.push_back(entry.data());
        environmentPointers.push_back(nullptr);

        pid_ = ::fork();
        if (pid_ == 0) {
            const int outFd = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int nothing = ::open("/dev/null", O_RDONLY);
            if (outFd < 0 || errFd < 0 || nothing < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(outFd, STDOUT_FILENO);
            ::dup2(errFd, STDERR_FILENO);
            ::execve(pointers[0], pointers.data(), environmentPointers.data());
            ::_exit(127);
        }
    }
    VantorProcess(const VantorProcess&) = delete;
    VantorProcess& operator=(const VantorProcess&) = delete;
    ~VantorProcess() {
        if (pid_ > 0) (void)stop();
    }

    // What the run printed so far, stdout then stderr.
    [[nodiscard]] std::string outputSoFar() const { return readText(out_) + readText(err_); }

    // Waits for the run to end, killing it past its time.
    VantorRun finish() {
        VantorRun run;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline_) {
                run.timedOut = true;
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
        run.out = readText(out_);
        run.err = readText(err_);
        return run;
    }

    // Asks the run to end (SIGTERM) and waits for it.
    VantorRun stop() {
        ::kill(pid_, SIGTERM);
        return finish();
    }

private:
    std::chrono::steady_clock::time_point deadline_;
    std::filesystem::path out_, err_;
    pid_t pid_ = -1;
};

inline VantorRun runVantor(const std::vector<std::string>& args,
                           const std::filesystem::path& folder,
                           std::chrono::seconds limit = std::chrono::seconds(120),
                           const EnvironmentChanges& changes = {}) {
    return VantorProcess(args, folder, limit, changes).finish();
}

}  // namespace VantorApp::test
