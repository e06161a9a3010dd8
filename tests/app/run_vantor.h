#pragma once
// Runs the built vantor executable as a user would: in a chosen folder, with changes to the
// environment, its output kept apart for the test to read.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vantor_run {

struct Run {
    std::vector<std::string> args;
    std::filesystem::path folder = std::filesystem::current_path();
    // A value sets the variable, none unsets it.
    std::map<std::string, std::optional<std::string>> environment;
    std::chrono::seconds timeout{60};
};

struct Outcome {
    int status = -1;  // the exit status; -1 when killed (timeout or a signal)
    bool timedOut = false;
    std::string out;
    std::string err;
};

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A started process; `finish` waits for it (killing it past the timeout).
class Process {
public:
    explicit Process(const Run& run) : timeout_(run.timeout) {
        static int counter = 0;
        const std::string stem =
            "vantor-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        outPath_ = std::filesystem::temp_directory_path() / (stem + ".out");
        errPath_ = std::filesystem::temp_directory_path() / (stem + ".err");
        started_ = std::chrono::steady_clock::now();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || err < 0 || ::chdir(run.folder.c_str()) != 0) ::_exit(127);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            for (const auto& [name, value] : run.environment) {
                if (value) {
                    ::setenv(name.c_str(), value->c_str(), 1);
                } else {
                    ::unsetenv(name.c_str());
                }
            }
            std::vector<char*> argv{const_cast<char*>(VANTOR_EXECUTABLE)};
            for (const std::string& arg : run.args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(VANTOR_EXECUTABLE, argv.data());
            ::_exit(127);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() {
        if (pid_ > 0) (void)finish();
        std::error_code ignored;
        std::filesystem::remove(outPath_, ignored);
        std::filesystem::remove(errPath_, ignored);
    }

    // What the process wrote so far, stdout then stderr.
    [[nodiscard]] std::string outputSoFar() const { return readAll(outPath_) + readAll(errPath_); }

    // Ends the process (SIGTERM) and waits for it.
    Outcome stop() {
        ::kill(pid_, SIGTERM);
        return finish();
    }

    Outcome finish() {
        Outcome outcome;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - started_ > timeout_) {
                outcome.timedOut = true;
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = readAll(outPath_);
        outcome.err = readAll(errPath_);
        return outcome;
    }

private:
    std::chrono::seconds timeout_;
    std::chrono::steady_clock::time_point started_;
    std::filesystem::path outPath_, errPath_;
    pid_t pid_ = -1;
};

inline Outcome run(const Run& what) { return Process(what).finish(); }

}  // namespace vantor_run
