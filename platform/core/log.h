#pragma once
// The log: information and error lines, fanned out to any number of sinks.
// Lines are plain text; the game's own lines are fixed texts followed by a value.
// A result line is what a run reports to whoever ran it (how a level ended): a program's
// output, not its log.

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error, Result };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

// Results to stdout; information and errors to stderr, information only when not quiet.
class TerminalLogSink final : public LogSink {
public:
    explicit TerminalLogSink(bool quiet = false) : quiet_(quiet) {}
    void write(const LogLine& line) override;

private:
    bool quiet_;
};

// Appends every line to a file, flushed per line so a crash keeps what came before.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    void write(const LogLine& line) override;
    [[nodiscard]] bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

// Keeps the lines in memory for tests to inspect.
class CaptureLogSink final : public LogSink {
public:
    void write(const LogLine& line) override;
    [[nodiscard]] std::vector<LogLine> lines() const;
    [[nodiscard]] bool contains(std::string_view text, LogLevel level) const;
    [[nodiscard]] bool containsInfo(std::string_view text) const {
        return contains(text, LogLevel::Info);
    }
    [[nodiscard]] bool containsError(std::string_view text) const {
        return contains(text, LogLevel::Error);
    }
    [[nodiscard]] bool containsResult(std::string_view text) const {
        return contains(text, LogLevel::Result);
    }
    [[nodiscard]] int count(std::string_view text) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

class Log {
public:
    static void info(std::string_view text);
    static void error(std::string_view text);
    static void result(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    // With no sink added, lines go to the terminal.
    static void clearSinks();
};

}  // namespace platform
